#pragma once
// TF_Apuracao_icms_ipi: the printed apuração books of one apuração: "Registro de Apuração do ICMS", "do
// IPI", "do ICMS ST" (one section per state) and "do DIFAL" (one section per state). The user types the
// book, the first page and the print date, ticks the books and previews or prints them; the books of one
// run number their pages on from one another, and a book that reaches the configured number of pages
// goes on in the next book. Every figure is read when the button is pressed; the window writes nothing.
//
//   TF_Apuracao_icms_ipi* f = Create<TF_Apuracao_icms_ipi>(this);
//   f->SetDataInicial(...); f->SetDataFinal(...); f->SetCodigoEmpresa(...); f->SetCodigoApuracao(...);
//   f->ShowModal(); f->Free();
#include <QDate>
#include <QPointer>
#include <memory>
#include <vector>

#include "frame/print/C_Print_Form5.h"
#include "platform/db/Query.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportModel.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/StdCtrls.h"

// The page numbers of the books of one run. N pages per book (0: the book never changes) and P the page
// a new book starts at.
struct TNumeracaoLivro {
  double livro = 0;             // book of the page being printed
  double folha = 0;             // its page
  double folha_inicio_rel = 0;  // page of the report's first page
  double livro_rel = 0;         // book at the report's start
  double numero_pagina_livro_entrada = 0;   // N
  double pagina_inicial_livro_entrada = 0;  // P

  // The run starts at the typed book and first page.
  void IniciaExecucao(double livroDigitado, double folhaInicial);
  // A report starts: no book nor page yet.
  void IniciaRelatorio();
  // The numbers of the report's page `pagina` (from 1); the same page twice gives the same numbers.
  void Numera(int pagina);
  // The next report goes on from the page after the last one printed.
  void ProximoRelatorio();
};

// A book or page number as the heading shows it ("###,000": 5 -> "005", 1234 -> "1.234").
QString FormataNumeroLivro(double numero);

class TF_Apuracao_icms_ipi : public TF_Print_Form5 {
  Q_OBJECT

public:
  explicit TF_Apuracao_icms_ipi(QObject* owner, const QString& name = QStringLiteral("F_Apuracao_icms_ipi"));
  ~TF_Apuracao_icms_ipi() override;

  QDate DataInicial() const { return FDataInicial; }
  void SetDataInicial(const QDate& d) { FDataInicial = d; }
  QDate DataFinal() const { return FDataFinal; }
  void SetDataFinal(const QDate& d) { FDataFinal = d; }
  double CodigoEmpresa() const { return FCodigoEmpresa; }
  void SetCodigoEmpresa(double c) { FCodigoEmpresa = c; }
  double CodigoApuracao() const { return FCodigoApuracao; }
  void SetCodigoApuracao(double c) { FCodigoApuracao = c; }

  // livro, folha, folha_inicio_rel, livro_rel and the two settings.
  TNumeracaoLivro Numeracao;
  int ImprimiuResumoEntrada = 0;
  int ImprimiuResumoSaida = 0;

  TGroupBox* GroupBox1;
  TLabel* lblLivro;
  TNumEdit* NumLivro;
  TLabel* lblFolha;
  TNumEdit* NumFolha;
  TLabel* lblDataImpressao;
  TDateEdit* dtedtImpressao;
  TGroupBox* gbImprimir;
  TCheckBox* chkICMS;
  TCheckBox* chkIPI;
  TCheckBox* chkST;
  TCheckBox* chkDifal;

  TQuery* Q_Relatorio;
  TQuery* Q_RelatorioIcmsST;
  TQuery* Q_RelatorioDifal;
  TQuery* Q_OutrosDebitosICMS;
  TQuery* Q_EstornosCreditoICMS;
  TQuery* Q_OutrosCreditosICMS;
  TQuery* Q_EstornosDebitosICMS;
  TQuery* Q_OutrosDebitosIPI;
  TQuery* Q_EstornosCreditoIPI;
  TQuery* Q_OutrosCreditosIPI;
  TQuery* Q_EstornosDebitosIPI;
  TQuery* Q_ResumoCFOP;
  TQuery* Q_ResumoCFOPSaidas;
  TQuery* Q_ResumoCFOPIPI;
  TQuery* Q_ResumoCFOPIPISaida;
  TQuery* Q_OutrosDebitosST;
  TQuery* Q_EstornosCreditoST;
  TQuery* Q_OutrosCreditosST;
  TQuery* Q_EstornosDebitosST;
  TQuery* Q_OutrosDebitosDifal;
  TQuery* Q_EstornosCreditoDifal;
  TQuery* Q_OutrosCreditosDifal;
  TQuery* Q_EstornosDebitosDifal;

  Report RelatorioICMS;
  Report RelatorioIPI;
  Report RelatorioST;
  Report RelatorioDifal;

  // The books the last run sent to the printer, in print order.
  const std::vector<ReportDocument>& Impressos() const { return impressos_; }

  void FormCreate(TObject* Sender) override;
  void FormShow(TObject* Sender) override;
  void B_SairClick(TObject* Sender) override;
  virtual void dtedtImpressaoExit(TObject* Sender);
  // Both buttons: the checks, then each ticked book to the preview (B_Visualiza) or the printer.
  virtual void Imprimir_Relatorio(TObject* Sender);
  // Opens the category lines of the main row.
  virtual void Q_RelatorioAfterOpen(TDataSet* DataSet);
  void CarregaParamentros();

private:
  void CriaControles();
  void CriaQueries();
  void MontaRelatorios();
  // One run of a book: to the preview window or the printer.
  void ExecutaRelatorio(Report& relatorio, bool visualiza);
  // The parameters of the period, the company and the apuração on a query.
  void Parametros(TQuery* q) const;
  void ReabreLinhasEstado(TQuery* q, const char* chave, const Variant& id);

  QDate FDataInicial;
  QDate FDataFinal;
  double FCodigoEmpresa = 0;
  double FCodigoApuracao = 0;
  QString dataImpressao_;
  QString periodo_;
  double inicioRelatorio_ = 0;
  std::vector<std::unique_ptr<ReportDataPipeline>> pipelines_;
  std::vector<ReportDocument> impressos_;
};

extern QPointer<TF_Apuracao_icms_ipi> F_Apuracao_icms_ipi;
