/*
 * Wraps a read-only memo and a close button in a dialog and fills the memo on demand with a report
 * on the tools. The constructor leaves the memo empty; showToolsInfo runs refresh, which replaces
 * the whole text from the current parameters, and then brings the window forward. SetLang takes
 * the captions from the string table, at construction and again at each language change.
 */
#include "gui/windows/FormToolsInfo.h"
#include "gui/widgets/MemoFont.h"

#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/media/ToolsInfo.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormToolsInfo::TFormToolsInfo(TAppParams& ap, const TAppStrings& strings, QWidget* parent)
    : QDialog(parent), FAp(ap), FStrings(strings), FMemo(new QPlainTextEdit(this)),
      FClose(new QPushButton(this)) {
    setObjectName(QStringLiteral("FormToolsInfo"));
    FMemo->setObjectName(QStringLiteral("me"));
    FMemo->setReadOnly(true);
    // Without wrapping, each line of the report stays on one row, and the horizontal scroll bar
    // reaches its end.
    FMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    FMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const QFont mono = MemoFont(FAp.MonospaceFont);
    FMemo->setFont(mono);
    FClose->setObjectName(QStringLiteral("btnClose"));
    connect(FClose, &QPushButton::clicked, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FMemo, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FClose);
    layout->addLayout(buttons);
    resize(820, 560);
    SetLang();
}

void TFormToolsInfo::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        SetLang();
}

void TFormToolsInfo::SetLang() {
    setWindowTitle(FStrings.text(QStringLiteral("ToolsInfo.Caption")));
    FClose->setText(FStrings.text(QStringLiteral("ToolsInfo.actClose")));
}

void TFormToolsInfo::refresh() {
    FMemo->setPlainText(BuildToolsInfoText(FAp, 18));
}

void TFormToolsInfo::showToolsInfo() {
    refresh();
    // show() alone does not bring forward a window that is already open behind others, hence the
    // two calls after it.
    show();
    raise();
    activateWindow();
}

QString TFormToolsInfo::text() const {
    return FMemo->toPlainText();
}
