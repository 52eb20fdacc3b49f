#include "gui/style/StyleEngine.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

// The largest style file read; anything bigger is not a style.
constexpr qint64 kMaxStyleFileSize = 1024 * 1024;

const QHash<QString, QPalette::ColorRole>& paletteRoles() {
    static const QHash<QString, QPalette::ColorRole> roles{
        {u"window"_s, QPalette::Window},
        {u"windowtext"_s, QPalette::WindowText},
        {u"base"_s, QPalette::Base},
        {u"alternatebase"_s, QPalette::AlternateBase},
        {u"tooltipbase"_s, QPalette::ToolTipBase},
        {u"tooltiptext"_s, QPalette::ToolTipText},
        {u"placeholdertext"_s, QPalette::PlaceholderText},
        {u"text"_s, QPalette::Text},
        {u"button"_s, QPalette::Button},
        {u"buttontext"_s, QPalette::ButtonText},
        {u"brighttext"_s, QPalette::BrightText},
        {u"light"_s, QPalette::Light},
        {u"midlight"_s, QPalette::Midlight},
        {u"dark"_s, QPalette::Dark},
        {u"mid"_s, QPalette::Mid},
        {u"shadow"_s, QPalette::Shadow},
        {u"highlight"_s, QPalette::Highlight},
        {u"highlightedtext"_s, QPalette::HighlightedText},
        {u"link"_s, QPalette::Link},
        {u"linkvisited"_s, QPalette::LinkVisited},
    };
    return roles;
}

// "Role: #rrggbb" lines of the palette block; "Disabled." or "Inactive." before the role
// limits a line to that group.
bool parsePalette(const QString& block, QPalette& palette) {
    static const QRegularExpression line(
        uR"(^\s*(?:(disabled|inactive|active)\.)?([a-z]+)\s*:\s*(#[0-9a-f]{6}|#[0-9a-f]{8})\s*;?\s*$)"_s,
        QRegularExpression::CaseInsensitiveOption);
    bool any = false;
    const QStringList lines = block.split(u'\n');
    // Every group first, then the group-specific lines over them.
    for (const int pass : {0, 1}) {
        for (const QString& l : lines) {
            const auto m = line.match(l);
            if (!m.hasMatch())
                continue;
            const QString group = m.captured(1).toLower();
            if ((pass == 0) != group.isEmpty())
                continue;
            const auto role = paletteRoles().find(m.captured(2).toLower());
            if (role == paletteRoles().end())
                continue;
            const QColor color = QColor::fromString(m.captured(3));
            if (group.isEmpty())
                palette.setColor(role.value(), color);
            else
                palette.setColor(group == u"disabled"_s   ? QPalette::Disabled
                                 : group == u"inactive"_s ? QPalette::Inactive
                                                          : QPalette::Active,
                                 role.value(), color);
            any = true;
        }
    }
    return any;
}

} // namespace

TStyleEngine::TStyleEngine()
    : FNativeStyle(QApplication::style() ? QApplication::style()->name() : u"fusion"_s),
      FDesktopPalette(QApplication::palette()), FActive(SystemStyleName) {}

bool TStyleEngine::ReadStyleFile(const QString& fileName, TStyleFile& out) {
    QFile file(fileName);
    if (file.size() > kMaxStyleFileSize || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    if (data.contains('\0'))
        return false;
    const QString text = QString::fromUtf8(data);
    // The name: the first line is a one-line comment.
    static const QRegularExpression first(uR"(^\x{FEFF}?\s*/\*\s*(.*?)\s*\*/)"_s);
    const QString firstLine = text.section(u'\n', 0, 0);
    const auto m = first.match(firstLine);
    if (!m.hasMatch() || m.captured(1).isEmpty() || m.captured(1).contains(u"*/"_s))
        return false;
    TStyleFile style;
    style.Name = m.captured(1);
    style.FileName = fileName;
    style.Sheet = text;
    style.Palette = QPalette(QColor(240, 240, 240));
    static const QRegularExpression block(uR"(/\*\s*palette\b(.*?)\*/)"_s,
                                          QRegularExpression::DotMatchesEverythingOption |
                                              QRegularExpression::CaseInsensitiveOption);
    const auto pm = block.match(text);
    if (pm.hasMatch())
        parsePalette(pm.captured(1), style.Palette);
    out = style;
    return true;
}

bool TStyleEngine::IsValidStyle(const QString& fileName) {
    TStyleFile style;
    return ReadStyleFile(fileName, style);
}

bool TStyleEngine::LoadFromFile(const QString& fileName) {
    TStyleFile style;
    if (!ReadStyleFile(fileName, style))
        return false;
    for (const QString& known : StyleNames())
        if (known.compare(style.Name, Qt::CaseInsensitive) == 0)
            return false;
    FStyles << style;
    return true;
}

void TStyleEngine::ClearStyles() {
    FStyles.clear();
}

QStringList TStyleEngine::StyleNames() const {
    QStringList names{SystemStyleName};
    for (const TStyleFile& s : FStyles)
        names << s.Name;
    return names;
}

QString TStyleEngine::styleSheetOf(const QString& name) const {
    for (const TStyleFile& s : FStyles)
        if (s.Name == name)
            return s.Sheet;
    return QString();
}

void TStyleEngine::applySkin(const QString& sheet) {
    // The sheet dresses the window chrome only: the palette colours every other control, and a
    // sheet over the whole application would re-polish every widget of every window on each
    // switch (seconds with the settings panel and the secondary windows open).
    if (!FSearched) {
        // Once: the widgets made before any was dressed; later ones are dressed as they are
        // polished and so are known.
        FSearched = true;
        for (QWidget* w : QApplication::allWidgets())
            if (isSkinTarget(w))
                dress(*w, sheet);
        return;
    }
    FDressed.removeAll(nullptr);
    const QList<QPointer<QWidget>> dressed = FDressed;
    for (const QPointer<QWidget>& w : dressed)
        if (w)
            dress(*w, sheet);
}

void TStyleEngine::dress(QWidget& widget, const QString& sheet) {
    constexpr const char* kSheet = "vidarroSkinSheet";
    constexpr const char* kHooked = "vidarroSkinHooked";
    constexpr const char* kKnown = "vidarroSkinKnown";
    if (!widget.property(kKnown).toBool()) {
        widget.setProperty(kKnown, true);
        FDressed << &widget;
    }
    auto* menu = qobject_cast<QMenu*>(&widget);
    if (menu && !menu->isVisible()) {
        // A closed menu takes the skin as it opens, before it measures its items: most menus
        // never open between two switches.
        menu->setProperty(kSheet, sheet);
        if (!menu->property(kHooked).toBool()) {
            menu->setProperty(kHooked, true);
            QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
                const QString pending = menu->property(kSheet).toString();
                if (menu->styleSheet() != pending)
                    menu->setStyleSheet(pending);
            });
        }
        return;
    }
    if (widget.styleSheet() != sheet)
        widget.setStyleSheet(sheet);
}

bool TStyleEngine::isSkinTarget(const QWidget* w) {
    return qobject_cast<const QMenuBar*>(w) || qobject_cast<const QToolBar*>(w) ||
           qobject_cast<const QMenu*>(w) || qobject_cast<const QStatusBar*>(w);
}

bool TStyleEngine::TrySetStyle(const QString& name) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const auto setBaseStyle = [](const QString& styleName) {
        if (QApplication::style() &&
            QApplication::style()->name().compare(styleName, Qt::CaseInsensitive) == 0)
            return;
        if (QStyle* style = QStyleFactory::create(styleName))
            QApplication::setStyle(style);
    };
    const auto apply = [this, &setBaseStyle](const QString& base, const QPalette& palette,
                                             const QString& sheet, const QString& active) {
        setBaseStyle(base);
        QApplication::setPalette(palette);
        // The windows take the palette now, not at the next turn of the event loop: the
        // repaint that follows the switch then draws each window once, in the new colours.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationPaletteChange);
        applySkin(sheet);
        FActive = active;
    };
    if (name == SystemStyleName) {
        apply(FNativeStyle, FDesktopPalette, QString(), name);
        return true;
    }
    for (const TStyleFile& s : FStyles) {
        if (s.Name == name) {
            apply(u"Fusion"_s, s.Palette, s.Sheet, name);
            return true;
        }
    }
    return false;
}
