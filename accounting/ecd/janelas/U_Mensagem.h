#pragma once
// TF_Mensagem: the wait window shown while a file is written: "Aguarde..." over the line that names
// the file. A plain window; its users set the second line and show or hide it.
#include <QPointer>

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TF_Mensagem : public TForm {
  Q_OBJECT

public:
  explicit TF_Mensagem(QObject* owner, const QString& name = QStringLiteral("F_Mensagem"));

  TPanel* Panel1;
  TLabel* lblMensagem;
  TPanel* Panel2;
  TLabel* lblMensagem2;
};

extern QPointer<TF_Mensagem> F_Mensagem;
