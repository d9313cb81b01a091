#include "TComponentLocalizer.h"

#include <QFile>

#include <algorithm>

bool TComponentLocalizer::LoadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    std::vector<Language> languages;
    for (const QString& rawLine : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            languages.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0 && !languages.empty())
            languages.back().texts.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    languages_ = std::move(languages);
    setLanguageIndex(languageIndex_);
    if (languages_.empty())
        active_ = false;
    return true;
}

QStringList TComponentLocalizer::Languages() const
{
    QStringList names;
    for (const Language& language : languages_)
        names.append(language.name);
    return names;
}

void TComponentLocalizer::setLanguageIndex(int index)
{
    languageIndex_ = std::clamp(index, 0, std::max(LanguageCount() - 1, 0));
}

void TComponentLocalizer::setActive(bool active)
{
    active_ = active && !languages_.empty();
}

QString TComponentLocalizer::Translate(const QString& id, const QString& builtIn) const
{
    if (!active_)
        return builtIn;
    return languages_[languageIndex_].texts.value(id, builtIn);
}
