#pragma once
// TDataModule_Library: the module's one database connection Database1 ("Data_Base"), the language
// dispatcher of the base windows' texts and the localizer of the window layer's component texts.
// DBSync binds Database1 to the host's handle and replaces its parameters with those the host left
// in the session table korva.korva_session.
#include <QPointer>
#include <QString>
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/i18n/ComponentLocalizer.h"
#include "platform/i18n/LangDispatcher.h"
#include "platform/vcl/Forms.h"

class TDataModule_Library : public TDataModule {
  Q_OBJECT

public:
  explicit TDataModule_Library(QObject* owner, const QString& name = QStringLiteral("DataModule_Library"));
  ~TDataModule_Library() override;

  // 1 Portuguese, 2 Spanish, 3 English; 1 until DBSync sets it.
  TLangDispatcher* siLangDispatcher_Main;
  TDatabase* Database1;
  TComponentLocalizer* cxLocalizer;
  // The component translation file: "traducaodevexpress.ini" in the host program's folder.
  QString ArquivoTraducao;

  // Steps 3 to 9 of DBSync: closes the data sets and the connection, attaches the host's handle,
  // reads and consumes the session parameters, takes them as the parameter list, attaches again and
  // sets the language from "LANGUAGE". A failure stops the sequence where it happens; when reading
  // the parameters fails the connection stays attached with its previous parameters and language.
  void SincronizaConexao(DbHandle* handle);

  virtual void DataModuleCreate(TObject* Sender);
  // Runs only when Database1 opens itself from its parameters, never after an attach.
  virtual void Database1AfterConnect(TDatabase* Sender);
};

extern QPointer<TDataModule_Library> DataModule_Library;

// The parameter list built into the module; "SERVER NAME", "USER NAME" and "PASSWORD" take their
// values from the installation's settings (ConfiguracaoModulo.h).
QStringList ParametrosPadraoDatabase1();

// Reads, through "Data_Base", the session rows whose name starts with "*BDE*" ordered by n_value,
// one line each ("*BDE*" removed from the name wherever it occurs, "=", the value; CR LF between
// lines), and deletes those rows with one statement on the same connection.
void LeParametrosSessao(QString& parametros);

// The lines of a text, split at CR LF, LF or CR (no last empty line for a text that ends with one).
QStringList LinhasTexto(const QString& texto);
