#pragma once
// TF_ExportacaoSintegra: the Sintegra file of one company and one ICMS period. The caller sets the
// company, the period, the path and the company's state, shows the window modally and releases it;
// "&Gerar Arquivo" runs the file (ExecucaoSintegra) with the window's choices, "&Inconsistência"
// opens the side files of records 54 and 71 with their associated program.
#include <QDate>
#include <QPointer>

#include "fiscal/state_returns/common/Escritores.h"
#include "fiscal/state_returns/sintegra/ExecucaoSintegra.h"
#include "frame/print/C_Print_Form5.h"
#include "platform/rtl/AtomicFile.h"

class TCheckBox;
class TComboBox;
class TDateEdit;
class TEdit;
class TLabel;
class TRadioGroup;
class TSpeedButton;

namespace korva::retornos::sintegra {

// The movement choice of "Gerar Arquivos" as the queries' "saida" and "entrada" flags.
struct Movimento {
  const char* Opcao;
  const char* Saida;
  const char* Entrada;
  const char* Nome;  // of its radio button: "tpArquivo" + Nome
};
const QList<Movimento>& Movimentos();

// The writer of the launchers' table: the window shown modally with the period's values.
korva::rtl::WrittenFile ExecutaSintegra(const korva::retornos::TPedidoRetorno& p);

}  // namespace korva::retornos::sintegra

class TF_ExportacaoSintegra : public TF_Print_Form5 {
  Q_OBJECT

public:
  explicit TF_ExportacaoSintegra(QObject* AOwner);

  int v_empresa = 0;
  QDate v_data_inicial;
  QDate v_data_final;
  QString v_arquivo;
  QString v_uf_empresa;

  TLabel* Label1;                   // "UF"
  TEdit* Edit1;
  TCheckBox* CheckBox1;             // "Tipo 54, 75"
  TCheckBox* CheckBox2;             // "Tipo 74"
  TLabel* Label7;                   // "Data Base"
  TDateEdit* Edit_Data_Base;
  TCheckBox* CheckBox3;             // "Tipo 88 GRF"
  TRadioGroup* rdgCodigoOperacao;   // "Código Operação"
  TLabel* Label2;                   // "Finalidade"
  TComboBox* ComboBox1;
  TRadioGroup* tpArquivo;           // "Gerar Arquivos"
  TSpeedButton* b_Inconsistencia;   // "&Inconsistência"

  void FormCreate(TObject* Sender) override;
  void FormShow(TObject* Sender) override;
  void B_VisualizaClick(TObject* Sender) override;
  virtual void CheckBox2Click(TObject* Sender);
  virtual void CheckBox3Click(TObject* Sender);
  virtual void b_InconsistenciaClick(TObject* Sender);

  // The run's inputs from the window's state.
  korva::retornos::sintegra::Parametros Escolhas() const;
  bool ArquivoGerado() const { return arquivo_.IsValid(); }
  const korva::rtl::WrittenFile& ArquivoGravado() const { return arquivo_; }

private:
  QString DiretorioSalvo;
  korva::rtl::WrittenFile arquivo_;
};

extern QPointer<TF_ExportacaoSintegra> F_ExportacaoSintegra;
