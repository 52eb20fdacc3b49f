#pragma once

#include <QDialog>
#include <QString>

class QAction;
class QTextBrowser;
class TAppStrings;

// The about window: the product's name, version, date and links, and the versions of the
// FFmpeg and MediaInfo builds found at run time, in one rich text made from a template.
class TFormAbout : public QDialog {
    Q_OBJECT

public:
    // `ffmpegVersion` and `mediaInfoVersion` are what the located tools report (ToolVersionLine,
    // MediaInfoVersionText); empty ones read "not found".
    TFormAbout(const TAppStrings& strings, const QString& ffmpegVersion, const QString& mediaInfoVersion,
               QWidget* parent = nullptr);

    // Applies the texts: the caption and the template with its placeholders filled.
    void SetLang();
    // The key of the main window's About action, which also closes this window.
    void setCloseShortcut(const QKeySequence& keys);
    QString html() const;
    // The blocks' colours for a light or a dark style.
    void setDark(bool dark);
    bool isDark() const { return FDark; }

    // Fills the placeholders of `templ`: each without regard to case at its first occurrence,
    // "%APP_URL%" at every one.
    static QString FillTemplate(const QString& templ, const QHash<QString, QString>& values);
    static QString Template();
    // The template with the blocks' colour tokens filled for a light or a dark style.
    static QString Colorize(const QString& templ, bool dark);

protected:
    // A new language of the string table: SetLang.
    void changeEvent(QEvent* event) override;

private:
    const TAppStrings& FStrings;
    QString FFFmpegVersion;
    QString FMediaInfoVersion;
    QString FTemplate;
    QTextBrowser* FHtt;
    QAction* FClose;
    bool FDark = false;
};
