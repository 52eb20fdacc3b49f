#pragma once

#include <QHash>
#include <QString>

// The table of user-visible texts, keyed "<Module>.<Field>" ("Main.Auto", "Main.Custom",
// "Main.cbOutputExists_Rename"). It starts with the built-in English texts; a language file
// later overlays them with setText(). Only the texts the settings lists need are built in here.
class TAppStrings {
public:
    TAppStrings(); // English texts

    // The text for key; the empty string for a key the table does not know.
    QString text(const QString& key) const;
    bool contains(const QString& key) const { return FTexts.contains(key); }
    void setText(const QString& key, const QString& text) { FTexts.insert(key, text); }

    // Restores every built-in English text.
    void SetEN();

    // The shared English table, for callers that have no language loaded.
    static const TAppStrings& english();

private:
    QHash<QString, QString> FTexts;
};
