/*
 * Shows command lines in a read-only, wrapping memo whose document a highlighter colours. The text
 * comes whole from setLines; language and style changes touch only the caption and the colours.
 */
#include "gui/windows/FormCmdLine.h"

#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "gui/preview/CmdLineHighlighter.h"
#include "gui/widgets/MemoFont.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// The highlighter is built on the memo's document, so FMemo must stay declared before FHighlighter
// in the class.
TFormCmdLine::TFormCmdLine(const TAppParams& ap, const TAppStrings& strings, QWidget* parent)
    : QDialog(parent), FAp(ap), FStrings(strings), FMemo(new QPlainTextEdit(this)),
      FHighlighter(new TCmdLineHighlighter(FMemo->document(), ap.DarkStyle)) {
    setObjectName(QStringLiteral("FormCmdLine"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    FMemo->setObjectName(QStringLiteral("me"));
    FMemo->setReadOnly(true);
    FMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Prefers breaks between words but also splits a long path without spaces, so nothing runs out
    // of view.
    FMemo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QFont mono = MemoFont(FAp.MonospaceFont);
    FMemo->setFont(mono);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(FMemo);
    setMinimumSize(500, 150);
    // Wide enough for a usual argument line, so an option is not wrapped apart from its value.
    resize(960, 230);
    SetLang();
}

void TFormCmdLine::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        SetLang();
}

void TFormCmdLine::SetLang() {
    setWindowTitle(FStrings.Main.CommandLineInfo);
}

void TFormCmdLine::setDark(bool dark) {
    FHighlighter->setDark(dark);
}

// Each entry becomes a line of its own, and an empty list empties the memo.
void TFormCmdLine::setLines(const QStringList& lines) {
    FMemo->setPlainText(lines.join(u'\n'));
}

QString TFormCmdLine::text() const {
    return FMemo->toPlainText();
}
