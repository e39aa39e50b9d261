#include "platform/i18n/ComponentLocalizer.h"

#include <QFile>

#include "platform/core/Exceptions.h"
#include "platform/vcl/ComponentTexts.h"

TComponentLocalizer::TComponentLocalizer(QObject* owner, const QString& name) : QObject(owner) {
  if (!name.isEmpty()) setObjectName(name);
}

TComponentLocalizer::~TComponentLocalizer() {
  if (active_) ResetComponentTexts();
}

void TComponentLocalizer::LoadFromFile(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
    throw EInOutError(QStringLiteral("Não foi possível abrir o arquivo de tradução %1: %2").arg(fileName, f.errorString()));
  QList<Language> loaded;
  const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
  for (int n = 0; n < lines.size(); ++n) {
    QString line = lines[n];
    if (line.endsWith('\r')) line.chop(1);
    if (n == 0 && line.startsWith(QChar(0xFEFF))) line.remove(0, 1);
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('#')) continue;
    if (t.startsWith('[') && t.endsWith(']')) {
      loaded.append(Language{t.mid(1, t.size() - 2).trimmed(), {}});
      continue;
    }
    const qsizetype eq = line.indexOf('=');
    if (eq <= 0 || loaded.isEmpty())
      throw Exception(QStringLiteral("Arquivo de tradução inválido (linha %1): %2").arg(n + 1).arg(t));
    loaded.last().Texts.append({line.left(eq).trimmed(), line.mid(eq + 1)});
  }
  fileName_ = fileName;
  languages_ = loaded;
  if (index_ >= int(languages_.size())) index_ = int(languages_.size()) - 1;
  if (active_) apply();
}

QStringList TComponentLocalizer::Languages() const {
  QStringList l;
  for (const Language& lang : languages_) l.append(lang.Name);
  return l;
}

void TComponentLocalizer::SetLanguageIndex(int index) {
  index_ = std::min(index, int(languages_.size()) - 1);
  if (active_) apply();
}

QString TComponentLocalizer::Text(const QString& id) const {
  if (index_ < 0 || index_ >= int(languages_.size())) return {};
  for (const auto& t : languages_[index_].Texts)
    if (t.first == id) return t.second;
  return {};
}

void TComponentLocalizer::SetActive(bool active) {
  active_ = active;
  if (active)
    apply();
  else
    ResetComponentTexts();
}

void TComponentLocalizer::apply() {
  ResetComponentTexts();
  if (index_ < 0 || index_ >= int(languages_.size())) return;
  for (const auto& t : languages_[index_].Texts) SetComponentText(t.first, t.second);
}
