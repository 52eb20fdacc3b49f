#include "gui/widgets/CollapsiblePanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TCollapsiblePanel::TCollapsiblePanel(const QString& name, const QString& title, QWidget* parent)
    : QWidget(parent), FTitleBar(new QToolButton(this)), FSummary(new QLabel(FTitleBar)),
      FContent(new QWidget(this)), FContentLayout(new QVBoxLayout(FContent)) {
    setObjectName(name);
    FTitleBar->setObjectName(name + u"_Title"_s);
    FTitleBar->setText(title);
    FTitleBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FTitleBar->setArrowType(Qt::DownArrow);
    FTitleBar->setAutoRaise(false);
    FTitleBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FTitleBar->setFixedHeight(TitleHeight);
    FTitleBar->setStyleSheet(u"QToolButton { text-align: left; font-weight: bold; }"_s);
    FSummary->setObjectName(name + u"_Summary"_s);
    FSummary->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FSummary->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* barLayout = new QHBoxLayout(FTitleBar);
    barLayout->setContentsMargins(0, 0, 8, 0);
    barLayout->addStretch(1);
    barLayout->addWidget(FSummary);

    FContentLayout->setContentsMargins(6, 4, 6, 6);
    FContentLayout->setSpacing(3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FTitleBar);
    layout->addWidget(FContent);
    connect(FTitleBar, &QToolButton::clicked, this, &TCollapsiblePanel::toggle);
}

QString TCollapsiblePanel::title() const {
    return FTitleBar->text();
}

void TCollapsiblePanel::setTitle(const QString& title) {
    FTitleBar->setText(title);
}

QString TCollapsiblePanel::summary() const {
    return FSummary->text();
}

void TCollapsiblePanel::setSummary(const QString& summary) {
    if (FSummary->text() != summary)
        FSummary->setText(summary);
}

void TCollapsiblePanel::setExpanded(bool expanded) {
    if (FExpanded == expanded)
        return;
    FExpanded = expanded;
    FContent->setVisible(expanded);
    FTitleBar->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    emit expandedChanged(expanded);
}
