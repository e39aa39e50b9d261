#pragma once
// TF_ExportacaoDIME: the DIME of Santa Catarina for one company and the calendar month of the period's
// first day. The header choices of the declaration, the quadros typed by the user (12, 46, 47 and,
// for the annual complement, 80 to 84: tables that live in the window only) and "&Gerar Arquivo".
// Typed values are checked before any file is written; a failure shows "Erro no  Processo !" with
// its own text and writes nothing, so that no completed run is reported.
#include <QDate>
#include <QPointer>
#include <vector>

#include "fiscal/state_returns/common/Controles.h"
#include "frame/print/C_Print_Form5.h"
#include "platform/rtl/AtomicFile.h"

class TCheckBox;
class TDataSource;
class TDBGrid;
class TPageControl;
class TProgressBar;
class TQuery;
class TRadioButton;
class TRadioGroup;
class TTabSheet;

namespace korva::retornos::dime::msg {
inline const QString PreencherComplementar = QStringLiteral("Por favor Preencher a Declaração Complementar Anual");
inline const QString SelecionarComplementar =
    QStringLiteral("Por favor selecionar a Declaração Complementar Anual e Excluir os Lançamentos \n"
                   "Realizados Caso Não Queira Entregar a Declaração Anual.");
inline const QString VencimentoQuadro12 =
    QStringLiteral("Por favor verifique a data de vencimento informada nos registros do quadro 12!");
inline const QString ErroProcesso = QStringLiteral("Erro no  Processo !");
// A typed value the file cannot take: quadro, row (from 1) and field caption.
QString ValorDigitado(const QString& quadro, int linha, const QString& campo);
}  // namespace korva::retornos::dime::msg

class TF_ExportacaoDIME : public TF_Print_Form5 {
  Q_OBJECT

public:
  TF_ExportacaoDIME(QObject* AOwner, int CodigoEmpresa, int IdApuracao, const QDate& dataInicial,
                    const QDate& dataFinal, const QString& caminhoArquivo);

  // Header choices (the value of the checked button of each group).
  TRadioButton* RadioButton1;  TRadioButton* RadioButton2;  TRadioButton* RadioButton3;
  TRadioButton* RadioButton4;  TRadioButton* RadioButton5;  TRadioButton* RadioButton6;  TRadioButton* RadioButton7;
  TRadioButton* RadioButton8;  TRadioButton* RadioButton9;  TRadioButton* RadioButton10; TRadioButton* RadioButton11;
  TRadioButton* RadioButton12; TRadioButton* RadioButton13; TRadioButton* RadioButton14;
  TRadioButton* RadioButton15; TRadioButton* RadioButton16; TRadioButton* RadioButton17; TRadioButton* RadioButton18;
  TRadioButton* RadioButton19; TRadioButton* RadioButton20; TRadioButton* RadioButton21;
  TRadioButton* RadioButton22; TRadioButton* RadioButton23; TRadioButton* RadioButton24;
  TRadioButton* RadioButton25; TRadioButton* RadioButton26; TRadioButton* RadioButton27;
  TRadioGroup* RadioGroup1;  // "Tem Créditos Presumidos"
  TRadioGroup* RadioGroup2;  // "Movimento"
  TcxSpinEdit* cxSpinEdit1;  // "Quantidade de Trabalhadores"
  TCheckBox* CheckBox1;      // "Declaração ICMS" (checked, hidden)
  TCheckBox* CheckBox2;      // "Declaração Complementar Anual  "
  TProgressBar* ProgressBar1;  // the rows of the record being written

  TPageControl* PageControl1;
  TTabSheet* TabSheet1;
  TTabSheet* TabSheet2;
  TPageControl* PageControl2;
  TPageControl* PageControl3;

  // The typed quadros: 12 (record 33), 46, 47 and 80 to 84, and the item list of the annual page shown.
  TQuery* Q_Tipo33;
  TQuery* Q_Tipo46;
  TQuery* Q_Tipo47;
  TQuery* Q_Tipo80;
  TQuery* Q_Tipo81;
  TQuery* Q_Tipo82;
  TQuery* Q_Tipo83;
  TQuery* Q_Tipo84;
  TQuery* Query1;
  std::vector<TDBGrid*> Grades;  // DBGrid1 (12), DBGrid8 (46), DBGrid2 (47), DBGrid3 to DBGrid7 (80 to 84)

  void FormCreate(TObject* Sender) override;
  void B_VisualizaClick(TObject* Sender) override;
  virtual void CheckBox1Click(TObject* Sender);
  virtual void CheckBox2Click(TObject* Sender);
  virtual void PageControl3Change(TObject* Sender);
  virtual void Q_Tipo33AfterOpen(TDataSet* DataSet);

  // The table of a record ("33", "46", "47", "80" ... "84").
  TQuery* Quadro(const QString& registro) const;
  // The value of a header choice by its parameter name ("PORTE_EMPRESA" ...).
  int Escolha(const QString& parametro) const;

  bool ArquivoGerado() const { return arquivo_.IsValid(); }
  const korva::rtl::WrittenFile& ArquivoGravado() const { return arquivo_; }

private:
  void criaCabecalho(QWidget* pai);
  void criaQuadros();
  // The run's checks before any file: the annual complement, the due dates and the typed numbers.
  void verificaDigitados();
  void gera();

  int v_CodigoEmpresa = 0;
  int v_Mes = 0;
  int v_Ano = 0;
  int v_idApuracaoIcms = 0;
  QString v_caminhoArquivo;
  korva::rtl::WrittenFile arquivo_;
  std::vector<TDataSource*> fontes_;
};

extern QPointer<TF_ExportacaoDIME> F_ExportacaoDIME;
