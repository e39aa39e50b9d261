#include "frame/module/U_Datamodule_Library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "frame/module/ConfiguracaoModulo.h"
#include "platform/core/Format.h"
#include "platform/db/Query.h"

QPointer<TDataModule_Library> DataModule_Library;

namespace {

const QString kDataBase = QStringLiteral("Data_Base");
const QString kPrefixo = QStringLiteral("*BDE*");

}  // namespace

QStringList ParametrosPadraoDatabase1() {
  return {QStringLiteral("SERVER NAME=") + ConfiguracaoModulo(QStringLiteral("DB_SERVER")),
          QStringLiteral("USER NAME=") + ConfiguracaoModulo(QStringLiteral("DB_USER")),
          QStringLiteral("NET PROTOCOL=TNS"),
          QStringLiteral("OPEN MODE=READ/WRITE"),
          QStringLiteral("SCHEMA CACHE SIZE=8"),
          QStringLiteral("LANGDRIVER=BLLT1PT0"),
          QStringLiteral("SQLQRYMODE=SERVER"),
          QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
          QStringLiteral("SCHEMA CACHE TIME=-1"),
          QStringLiteral("MAX ROWS=-1"),
          QStringLiteral("BATCH COUNT=200"),
          QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
          QStringLiteral("SCHEMA CACHE DIR="),
          QStringLiteral("ENABLE BCD=FALSE"),
          QStringLiteral("ENABLE INTEGERS=FALSE"),
          QStringLiteral("LIST SYNONYMS=NONE"),
          QStringLiteral("ROWSET SIZE=20"),
          QStringLiteral("BLOBS TO CACHE=6144"),
          QStringLiteral("BLOB SIZE=8192"),
          QStringLiteral("DEFAULT COMPANY=1"),
          QStringLiteral("PASSWORD=") + ConfiguracaoModulo(QStringLiteral("DB_PASSWORD"))};
}

QStringList LinhasTexto(const QString& texto) {
  QStringList linhas;
  QString atual;
  bool aberta = false;
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto[i];
    if (c == u'\r' || c == u'\n') {
      linhas << atual;
      atual.clear();
      aberta = false;
      if (c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n') ++i;
    } else {
      atual += c;
      aberta = true;
    }
  }
  if (aberta) linhas << atual;
  return linhas;
}

void LeParametrosSessao(QString& parametros) {
  TQuery q;
  q.DatabaseName = kDataBase;
  q.SQL.SetText(SqlModulo(QStringLiteral("Q_ParametrosSessao")));
  q.Open();
  QStringList linhas;
  for (q.First(); !q.Eof(); q.Next()) {
    QString nome = q.FieldByName(QStringLiteral("name"))->AsString();
    nome.replace(kPrefixo, QString(), Qt::CaseSensitive);
    linhas << nome + u'=' + q.FieldByName(QStringLiteral("c_value"))->AsString();
  }
  q.Close();
  q.SQL.SetText(SqlModulo(QStringLiteral("Q_ApagaParametrosSessao")));
  q.ExecSQL();
  parametros = linhas.join(QStringLiteral("\r\n"));
}

TDataModule_Library::TDataModule_Library(QObject* owner, const QString& name) : TDataModule(owner, name) {
  siLangDispatcher_Main = new TLangDispatcher(this, QStringLiteral("siLangDispatcher_Main"));

  Database1 = new TDatabase(this);
  Database1->SetName(QStringLiteral("Database1"));
  Database1->DatabaseName = kDataBase;
  Database1->LoginPrompt = false;
  Database1->SessionName = QStringLiteral("Default");
  Database1->Params = ParametrosPadraoDatabase1();
  Database1->AfterConnect = [this](TDatabase* s) { Database1AfterConnect(s); };

  cxLocalizer = new TComponentLocalizer(this, QStringLiteral("cxLocalizer"));
  ArquivoTraducao = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini"));

  OnCreate = [this](TObject* s) { DataModuleCreate(s); };
}

TDataModule_Library::~TDataModule_Library() {
  Database1->AfterConnect = nullptr;
  try {
    Database1->Close();
  } catch (...) {
  }
  cxLocalizer->SetActive(false);
}

void TDataModule_Library::SincronizaConexao(DbHandle* handle) {
  Database1->CloseDataSets();
  Database1->Close();
  Database1->SetHandle(handle);
  QString parametros;
  LeParametrosSessao(parametros);
  Database1->SetHandle(nullptr);
  Database1->Params = LinhasTexto(parametros);
  Database1->SetHandle(handle);
  siLangDispatcher_Main->SetActiveLanguage(StrToIntDef(Database1->ParamValue(QStringLiteral("LANGUAGE")), 1));
}

void TDataModule_Library::DataModuleCreate(TObject*) {
  if (!QFileInfo::exists(ArquivoTraducao)) return;
  cxLocalizer->LoadFromFile(ArquivoTraducao);
  cxLocalizer->SetLanguageIndex(1);
  cxLocalizer->SetActive(true);
}

void TDataModule_Library::Database1AfterConnect(TDatabase* Sender) {
  TQuery q;
  q.DatabaseName = kDataBase;

  // The application role: the database checks the password before it enables the role.
  q.SQL.SetText(SqlModulo(QStringLiteral("Q_HabilitaPapel")));
  q.ParamByName(QStringLiteral("senha")).SetAsString(ConfiguracaoModulo(QStringLiteral("ROLE_PASSWORD")));
  q.Open();
  const int habilitado = q.FieldByName(QStringLiteral("habilitado"))->AsInteger();
  q.Close();
  if (habilitado == -1)
    throw EDatabaseError(QStringLiteral("O papel KORVA_USER não foi concedido ao usuário."));
  if (habilitado != 1) throw EDatabaseError(QStringLiteral("Senha ausente ou inválida para o papel KORVA_USER."));

  q.SQL.SetText(SqlModulo(QStringLiteral("Q_NlsParametros")));
  q.ExecSQL();

  q.SQL.SetText(SqlModulo(QStringLiteral("Q_SetEmpresa")));
  q.ParamByName(QStringLiteral("empresa"))
      .SetAsFloat(StrToFloatDef(Sender->ParamValue(QStringLiteral("DEFAULT COMPANY")), 1));
  q.ExecSQL();
}
