#pragma once
// TF_Erro: the handler of every failure that no window handles (DBSync installs Translate as the
// application's failure handler). Shows the database's user-facing text for the failure in a small
// borderless window and keeps the failure's own text for "Copiar informações técnicas". A failure of
// the on-line accounting posting ("CTB_ONLINE" in its text) has the database record the posting
// inconsistencies, which the inconsistency list shows, instead.
#include <QPointer>
#include <functional>

#include "platform/db/DataSet.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

class TF_Erro : public TForm {
  Q_OBJECT

public:
  explicit TF_Erro(QObject* owner, const QString& name = QStringLiteral("F_Erro"));

  TImage* Image1;  // background
  TImage* Image2;  // icon
  TMemo* Memo1;
  TSpeedButton* SpeedButton1;
  TPopupMenu* PopupMenu1;
  TMenuItem* Copiarinformaestcnicas1;
  TMenuItem* Fechar1;

  void Translate(TObject* Sender, const Exception& E);
  virtual void SpeedButton1Click(TObject* Sender);
  virtual void Copiarinformaestcnicas1Click(TObject* Sender);

  // The failure's own text of the last failure shown.
  QString MensagemTecnica() const { return sMensagemTecnica; }

private:
  void TrataContabilizacaoOnline();
  QString sMensagemTecnica;
};

extern QPointer<TF_Erro> F_Erro;

// The accounting-posting inconsistency list window, made elsewhere: a factory that creates it
// (through the application's create-form operation, into its own global) and gives back the window
// and its list Q_Inconsistencia. Until one is registered, the error window lists the recorded
// inconsistencies in a warning message.
struct TListaInconsistencia {
  TForm* Janela = nullptr;
  TDataSet* Q_Inconsistencia = nullptr;
};
using TCriaListaInconsistencia = std::function<TListaInconsistencia()>;
void RegistraListaInconsistencia(TCriaListaInconsistencia cria);
