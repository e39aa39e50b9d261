#include "platform/vcl/ComponentTexts.h"

#include <QHash>

namespace {

struct Builtin {
  const char* id;
  const char* text;
};

constexpr Builtin kBuiltins[] = {
    {"SMsgDlgWarning", "Aviso"},
    {"SMsgDlgError", "Erro"},
    {"SMsgDlgInformation", "Informação"},
    {"SMsgDlgConfirm", "Confirmação"},
    {"SMsgDlgYes", "&Sim"},
    {"SMsgDlgNo", "&Não"},
    {"SMsgDlgOK", "OK"},
    {"SMsgDlgCancel", "Cancelar"},
    {"SMsgDlgAbort", "&Abortar"},
    {"SMsgDlgRetry", "&Repetir"},
    {"SMsgDlgIgnore", "&Ignorar"},
    {"SMsgDlgAll", "&Todos"},
    {"SMsgDlgNoToAll", "N&ão para todos"},
    {"SMsgDlgYesToAll", "Sim para &todos"},
    {"SMsgDlgHelp", "&Ajuda"},
    {"SGridNoData", "<Sem dados para exibir>"},
    {"SGridDeleteRecord", "Excluir registro?"},
    {"SInvalidDate", "'%1' não é uma data válida"},
    {"SInvalidFloat", "'%1' não é um valor numérico válido"},
    {"SSaveDialogTitle", "Salvar como"},
    {"SOpenDialogTitle", "Abrir"},
};

QHash<QString, QString>& texts() {
  static QHash<QString, QString> t = [] {
    QHash<QString, QString> h;
    for (const Builtin& b : kBuiltins) h.insert(QString::fromLatin1(b.id), QString::fromUtf8(b.text));
    return h;
  }();
  return t;
}

}  // namespace

QString ComponentText(const QString& id) { return texts().value(id, id); }

bool SetComponentText(const QString& id, const QString& text) {
  auto it = texts().find(id);
  if (it == texts().end()) return false;
  *it = text;
  return true;
}

void ResetComponentTexts() {
  for (const Builtin& b : kBuiltins) texts().insert(QString::fromLatin1(b.id), QString::fromUtf8(b.text));
}

QStringList ComponentTextIds() {
  QStringList ids;
  for (const Builtin& b : kBuiltins) ids.append(QString::fromLatin1(b.id));
  return ids;
}
