#pragma once
// The component localizer: built-in texts of the grid and editor components (captions, menus,
// "no data" texts) in the language chosen from a translation file. Until a file is loaded and
// the localizer activated, every text stays as built.
//
// The file is an INI file in UTF-8 with one section per language, in the order of the file
// (language index 0 is the first section); each line of a section is a component text's
// identifier, "=", and its text in that language:
//
//   ; comment
//   [Português]
//   GridNoDataInfoText=<Sem dados para exibir>
//   [English]
//   GridNoDataInfoText=<No data to display>
//
// Lines before the first section, blank lines and lines starting with ";" or "#" are ignored;
// the text keeps everything after the first "=", blanks around it removed. Readable from any
// thread once loaded.
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class TComponentLocalizer {
public:
    // Reads the file; false, with nothing changed, when it cannot be read.
    bool LoadFromFile(const QString& path);
    QStringList Languages() const;
    int LanguageCount() const { return static_cast<int>(languages_.size()); }

    // The language used while active; an index beyond the file's languages selects the last.
    int LanguageIndex() const { return languageIndex_; }
    void setLanguageIndex(int index);

    bool Active() const { return active_; }
    // Activating without any language leaves the localizer inactive.
    void setActive(bool active);

    // The text of `id` in the selected language while active; `builtIn` otherwise or when the
    // language has no such text.
    QString Translate(const QString& id, const QString& builtIn) const;

private:
    struct Language {
        QString name;
        QHash<QString, QString> texts;
    };

    std::vector<Language> languages_;
    int languageIndex_ = 0;
    bool active_ = false;
};
