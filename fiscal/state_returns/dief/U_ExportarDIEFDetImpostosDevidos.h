#pragma once
// TF_ExportarDIEFDetImpostosDevidos: one Anexo III line of the DIEF window (F_ExportacaoDIEF's
// Q_AnexoIII): the revenue code with its lookup and check, the ICMS owed, the refund and their total.
// "&Grava" posts and applies the line in a transaction.
#include <QPointer>

#include "frame/bases/C_DetailGrid5.h"

class TDBEdit;
class TDBText;
class TSpeedButton;

namespace korva::retornos::dief::msg {
inline const QString ReceitaRepetida = QStringLiteral("Código da Receita, já informado no Anexo III !");
inline const QString ReceitaEValor =
    QStringLiteral("Código da Receita e Valor, campos Obrigatório informar no Anexo III !");
}  // namespace korva::retornos::dief::msg

class TF_ExportarDIEFDetImpostosDevidos : public TF_DetailGrid5 {
  Q_OBJECT

public:
  explicit TF_ExportarDIEFDetImpostosDevidos(QObject* AOwner);

  TDBText* lblReferencia;
  TDBEdit* dbeReceita;
  TSpeedButton* btnBuscaReceita;
  TDBText* lblDescricao;
  TDBEdit* dbeValor;
  TDBEdit* dbeRessarcimento;
  TDBText* lblTotal;

  void FormShow(TObject* Sender) override;
  virtual void dbeReceitaExit(TObject* Sender);
  virtual void btnBuscaReceitaClick(TObject* Sender);
  // Refuses a revenue code the period already has; else takes the code's id and description.
  void ValidaReceita();
  // VALOR_TOTAL := VALOR - RESSARCIMENTO.
  void CalculaValorTotal();

private:
  Variant codigoAntes_;
};

extern QPointer<TF_ExportarDIEFDetImpostosDevidos> F_ExportarDIEFDetImpostosDevidos;
