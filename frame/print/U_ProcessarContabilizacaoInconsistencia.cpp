#include "frame/print/U_ProcessarContabilizacaoInconsistencia.h"

#include "frame/Biblioteca.h"
#include "frame/PastaSql.h"
#include "frame/bases/Montagem.h"
#include "frame/print/Impressora.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/report/ReportDocument.h"

QPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

namespace {

const TPastaSql& PastaSqlImpressao() {
  static const TPastaSql pasta(QStringLiteral(":/frame/print/sql"));
  return pasta;
}

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QObject* owner,
                                                                                   const QString& name)
    : TF_Single_Form5(owner, name) {
  SetCaption(QStringLiteral("Inconsistências Contábeis"));
  resize(780, 440);

  B_Imprime = CriaBotao(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                        QStringLiteral("Imprimir o relatório"), TGlifo::Imprime);
  ToolBar1->MoveBefore(B_Imprime, B_Sair);

  Q_Inconsistencia = PastaSqlImpressao().Query(this, QStringLiteral("Q_Inconsistencia"));
  DS_Inconsistencia = Fonte(this, QStringLiteral("DS_Inconsistencia"), Q_Inconsistencia);
  Q_Relatorio.DataSource = DS_Inconsistencia;

  cxGrid1 = new TcxGrid(this, QStringLiteral("cxGrid1"));
  cxGrid1->SetAlign(alClient);
  cxGrid1->SetDataSource(DS_Inconsistencia);
  cxGrid1->SetReadOnly(true);
  cxGrid1->SetRowSelect(true);
  cxGrid1->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 60)
      ->SetFooter(skCount, QStringLiteral("Total:,0"));
  cxGrid1->AddColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80);
  cxGrid1->AddColumn(QStringLiteral("CHAVE"), QStringLiteral("Chave"), 80);
  cxGrid1->AddColumn(QStringLiteral("ESPECIE"), QStringLiteral("Espécie"), 80);
  cxGrid1->AddColumn(QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 100);
  cxGrid1->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 340);
  cxGrid1->SetFooterVisible(true);

  MontaRelatorio();

  B_Imprime->OnClick = [this](TObject* s) { B_ImprimeClick(s); };
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
  // The grid lets go of the data source before the query goes.
  cxGrid1->SetDataSource(nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::MontaRelatorio() {
  Report& r = Relatorio;
  r.Name = QStringLiteral("Relatorio");
  r.DocumentTitle = QStringLiteral("Relação Inconsistências Contabilização");
  r.Page.Paper = ReportPaper::A4;
  r.Page.Orientation = ReportOrientation::Portrait;
  r.Page.Margins = {10, 10, 10, 10};
  const double w = r.Page.PrintableRect().width();

  QFont normal(QStringLiteral("Arial"), 8);
  QFont negrito(QStringLiteral("Arial"), 8);
  negrito.setBold(true);
  QFont titulo(QStringLiteral("Arial"), 13);
  titulo.setBold(true);

  ReportBand& cab = r.PageHeader();
  cab.Height = 30;
  cab.DefaultFont = normal;
  ReportItem& t = cab.AddLabel(QStringLiteral("ppTitulo"), {0, 1, w, 8},
                               QStringLiteral("Relação Inconsistências Contabilização"));
  t.Font = titulo;
  t.Alignment = Qt::AlignRight | Qt::AlignVCenter;
  cab.AddLabel(QStringLiteral("ppLabelEmpresa"), {0, 11, 16, 5}, QStringLiteral("Empresa:")).Font = negrito;
  cab.AddLabel(QStringLiteral("pplbEmpresa"), {17, 11, w - 17, 5}, QString());
  cab.AddLabel(QStringLiteral("ppLabelPeriodo"), {0, 16, 16, 5}, QStringLiteral("Período:")).Font = negrito;
  cab.AddLabel(QStringLiteral("pplbPeriodo"), {17, 16, w - 17, 5}, QString());
  cab.AddLine(QStringLiteral("ppLinhaCabecalho"), {0, 22.5, w, 1}, ReportLinePosition::Top, 0.4);

  struct Coluna {
    const char* campo;
    const char* titulo;
    double x, largura;
    Qt::Alignment alinhamento;
  };
  const Coluna colunas[] = {{"CODIGO_EMPRESA", "Empresa", 0, 14, Qt::AlignRight},
                            {"DATA", "Data", 17, 18, Qt::AlignLeft},
                            {"CHAVE", "Chave", 36, 20, Qt::AlignRight},
                            {"ESPECIE", "Espécie", 59, 20, Qt::AlignLeft},
                            {"DOCUMENTO", "Documento", 80, 28, Qt::AlignLeft},
                            {"DESCRICAO_ERRO", "Descrição", 110, w - 110, Qt::AlignLeft}};
  for (const Coluna& c : colunas) {
    ReportItem& l = cab.AddLabel(QStringLiteral("ppTitulo_") + QLatin1String(c.campo), {c.x, 24, c.largura, 5},
                                 QString::fromUtf8(c.titulo));
    l.Font = negrito;
    l.Alignment = c.alinhamento | Qt::AlignVCenter;
  }
  cab.AddLine(QStringLiteral("ppLinhaColunas"), {0, 29.5, w, 1}, ReportLinePosition::Top, 0.2);

  ReportBody& corpo = r.Body();
  corpo.Pipeline = &Q_Relatorio;
  ReportBand& d = corpo.Detail();
  d.Height = 5;
  d.DefaultFont = normal;
  for (const Coluna& c : colunas) {
    const QString campo = QLatin1String(c.campo);
    if (campo == QLatin1String("DESCRICAO_ERRO")) {
      // The whole description, on as many lines as it takes.
      ReportItem& m = d.AddMemo(QStringLiteral("ppDBMemoDescricao"), {c.x, 0.5, c.largura, 4.5});
      m.FieldName = campo;
      m.Stretch = true;
    } else {
      d.AddDataField(QStringLiteral("ppDB") + campo, {c.x, 0.5, c.largura, 4.5}, campo).Alignment =
          c.alinhamento | Qt::AlignTop;
    }
  }

  ReportBand& rod = r.PageFooter();
  rod.Height = 9;
  rod.DefaultFont = normal;
  rod.AddLine(QStringLiteral("ppLinhaRodape"), {0, 1, w, 1}, ReportLinePosition::Top, 0.3);
  rod.AddLabel(QStringLiteral("ppProduto"), {0, 2.5, 90, 5}, QStringLiteral("Korva - Sistema de Gestão Empresarial"));
  rod.AddLabel(QStringLiteral("ppLabelEmissao"), {100, 2.5, 15, 5}, QStringLiteral("Emissão:"));
  rod.AddSystemVariable(QStringLiteral("ppEmissao"), {115, 2.5, 25, 5}, ReportSystemVariable::PrintDate);
  rod.AddLabel(QStringLiteral("ppLabelPagina"), {w - 25, 2.5, 10, 5}, QStringLiteral("Pag.:"));
  rod.AddSystemVariable(QStringLiteral("ppPagina"), {w - 15, 2.5, 15, 5}, ReportSystemVariable::PageNumber)
      .Alignment = Qt::AlignRight | Qt::AlignTop;

  r.BeforePrint = [this](Report&, const ReportPrintContext&) { RelatorioBeforePrint(this); };
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(TObject* Sender) {
  TF_Single_Form5::FormCreate(Sender);
  sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
  sPeriodoContabil = DateToStr(DataServidor()) + QStringLiteral(" a ") + DateToStr(DataServidor());
  Q_Inconsistencia->Open();
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(TObject* Sender) { TF_Single_Form5::FormShow(Sender); }

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(TObject*) {
  ServicoImpressao().Imprime(Relatorio.Generate(), this);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(TObject*) {
  if (ReportItem* e = Relatorio.FindItem(QStringLiteral("pplbEmpresa"))) e->Text = sEmpresaContabil;
  if (ReportItem* p = Relatorio.FindItem(QStringLiteral("pplbPeriodo"))) p->Text = sPeriodoContabil;
}

TF_ProcessarContabilizacaoInconsistencia* CriaProcessarContabilizacaoInconsistencia() {
  return Application->CreateForm(F_ProcessarContabilizacaoInconsistencia);
}

void ExibeInconsistenciasContabilizacao() {
  CriaProcessarContabilizacaoInconsistencia();
  auto libera = [] {
    if (F_ProcessarContabilizacaoInconsistencia) F_ProcessarContabilizacaoInconsistencia->Release();
  };
  try {
    TF_ProcessarContabilizacaoInconsistencia* f = F_ProcessarContabilizacaoInconsistencia;
    f->Q_Inconsistencia->Close();
    f->Q_Inconsistencia->Open();
    if (!f->Q_Inconsistencia->IsEmpty()) f->ShowModal();
  } catch (...) {
    libera();
    throw;
  }
  libera();
}
