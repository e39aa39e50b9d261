#pragma once
// TF_ExportacaoNovaGIA0210: the GIA window of layout 0210. The launcher sets the public fields and
// calls B_VisualizaClick at once (a company outside MS and MT) or shows the window modally. The run
// dispatches by the company's state: the fixed-width GIA of MS (LeiauteGiaMs.h), the Nova GIA file of
// São Paulo for any state but MS and MT, the XML GIA of MT (GiaMt.h).
//
// TF_ExportacaoNovaGIA: the same window for companies whose layout preference is not 0210, run with
// leiaute_0210 = 0: the company alone, all its adjustment entries and the fixed CFOP exclusion in the
// three files; the Nova GIA of the layouts before 0210 (LeiauteNovaGiaAnterior), without the period's
// apuração id.
#include <QDate>
#include <QPointer>

#include "fiscal/state_returns/common/Controles.h"
#include "frame/print/C_Print_Form5.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

class TQuery;

namespace korva::retornos::gia::msg {
inline const QString MesInvalido = QStringLiteral("Mês inválido!");
inline const QString MesesSubstituida = QStringLiteral("Mês inicial Substituida deve ser maior que o final!");
// The company is not among the user's permitted companies.
QString EmpresaNaoPermitida(int empresa);
} // namespace korva::retornos::gia::msg

class TF_ExportacaoNovaGIA0210 : public TF_Print_Form5 {
  Q_OBJECT

public:
  explicit TF_ExportacaoNovaGIA0210(QObject* AOwner, const QString& name = QStringLiteral("F_ExportacaoNovaGIA0210"));

  // Set by the launcher.
  int v_empresa = 0;
  int v_id_apuracao = 0;
  QDate v_data_inicial;
  QDate v_data_final;
  QString v_arquivo;
  QString v_codigo_subitem;

  TPanel* Panel7;
  TPanel* Panel6;
  TComboBox* ComboBox_tipo;
  TComboBox* ComboBox_Motivo;
  TPanel* Panel1;
  TComboBox* ComboBox_Periodicidade;
  TNumEdit* CurrencyEdit_CaixaInicio;
  TNumEdit* CurrencyEdit_CaixaFinal;
  TNumEdit* CurrencyEdit_FuncionariosInicio;
  TNumEdit* CurrencyEdit_FuncionariosFinal;
  TComboBox* ComboBox_TipoContabilista;
  TRadioButton* RadioButton1;
  TRadioButton* RadioButton2;
  TRadioButton* RadioButton3;
  TRadioButton* RadioButton4;
  TPanel* Panel4;
  TComboBox* CB_Tipo_GIA_Substituta;
  TComboBox* CB_Tipo_GIA_Substituida;
  TComboBox* CB_Forma_Entr_Subst;
  TComboBox* CB_Justif_Codigo;
  TcxSpinEdit* cxSEMesISubstituida;
  TcxSpinEdit* cxSEMesFSubstituida;
  TcxSpinEdit* edtAnoSubstituida;
  TcxSpinEdit* cxSEMesMudanca;
  TcxSpinEdit* cxSEAnoMudanca;
  TQuery* Q_Empresa;

  void FormShow(TObject* Sender) override;
  void B_VisualizaClick(TObject* Sender) override;
  void ComboBox_tipoChange(TObject* Sender);
  void edtAnoSubstituidaExit(TObject* Sender);
  void cxSEAnoMudancaExit(TObject* Sender);
  void edtAnoSubstituidaKeyPress(TObject* Sender, QChar& Key);
  void cxSEAnoMudancaKeyPress(TObject* Sender, QChar& Key);
  void cxSEMesISubstituidaKeyPress(TObject* Sender, QChar& Key);
  void cxSEMesFSubstituidaKeyPress(TObject* Sender, QChar& Key);
  void cxSEMesMudancaKeyPress(TObject* Sender, QChar& Key);
  // A month box's value outside 1 to 12: "Mês inválido!" (error), Error set.
  void cxSEMesFSubstituidaPropertiesValidate(TObject* Sender, Variant& DisplayValue, QString& ErrorText, bool& Error);

  // The last run completed and moved its file into place (false again at the start of every run).
  bool ArquivoGerado() const { return arquivo_.IsValid(); }
  const korva::rtl::WrittenFile& ArquivoGravado() const { return arquivo_; }
  // The window's full height, remembered when shown.
  int AlturaTotal() const { return alturaTotal_; }

protected:
  // The file of the company's state `uf` (neither MS nor MT: the Nova GIA).
  void GeraArquivo(const QString& uf);
  void EscreveNovaGia();
  void EscreveGiaMs();
  void EscreveGiaMt();
  // Layout 0210 (this window) or a layout before it (TF_ExportacaoNovaGIA).
  virtual bool Leiaute0210() const { return true; }

private:
  QString leUf(bool* achou);
  void completaAno(TcxSpinEdit* e);
  void limitaDigitos(TcxSpinEdit* e, QChar& key, int digitos);

  QString uf_;
  int alturaTotal_ = 0;
  korva::rtl::WrittenFile arquivo_;
};

class TF_ExportacaoNovaGIA : public TF_ExportacaoNovaGIA0210 {
  Q_OBJECT

public:
  explicit TF_ExportacaoNovaGIA(QObject* AOwner);

protected:
  bool Leiaute0210() const override { return false; }
};

extern QPointer<TF_ExportacaoNovaGIA0210> F_ExportacaoNovaGIA0210;
extern QPointer<TF_ExportacaoNovaGIA> F_ExportacaoNovaGIA;
