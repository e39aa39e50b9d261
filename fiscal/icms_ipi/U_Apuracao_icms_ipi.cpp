#include "fiscal/icms_ipi/U_Apuracao_icms_ipi.h"

#include <functional>

#include "fiscal/icms_ipi/SqlIcmsIpi.h"
#include "frame/Biblioteca.h"
#include "frame/bases/Montagem.h"
#include "frame/print/Impressora.h"
#include "frame/print/U_Preview.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/report/ReportFormat.h"
#include "platform/vcl/Services.h"

QPointer<TF_Apuracao_icms_ipi> F_Apuracao_icms_ipi;

// ---- Numbering -----------------------------------------------------------------------------------

void TNumeracaoLivro::IniciaExecucao(double livroDigitado, double folhaInicial) {
  folha_inicio_rel = folhaInicial;
  livro_rel = livroDigitado;
}

void TNumeracaoLivro::IniciaRelatorio() {
  livro = 0;
  folha = 0;
}

void TNumeracaoLivro::Numera(int pagina) {
  const double n = numero_pagina_livro_entrada;
  const double p = pagina_inicial_livro_entrada;
  if (livro == 0) livro = livro_rel;
  folha = pagina - 1 + folha_inicio_rel;
  if (folha > n && n != 0 && p == 2) livro = livro + 1;
  if (folha > n && n != 0 && (p == 2 || (p > 2 && folha < p))) {
    folha = p;
    folha_inicio_rel = folha_inicio_rel + p - n - 1;
  }
}

void TNumeracaoLivro::ProximoRelatorio() {
  folha_inicio_rel = folha + 1;
  livro_rel = livro;
}

QString FormataNumeroLivro(double numero) { return FormatFloat(QStringLiteral("###,000"), numero); }

namespace {

const QString kFormatoValor = QStringLiteral("#,0.00");

// A query's rows for a report body; the query itself moves, so that what reads the query (the lines of
// the current state) sees the row being printed.
class TLinhasQuery : public ReportDataPipeline {
public:
  explicit TLinhasQuery(TQuery* q) : q_(q) {}
  void First() override {
    if (q_->Active()) q_->First();
  }
  void Next() override {
    if (q_->Active()) q_->Next();
  }
  bool Eof() const override { return !q_->Active() || q_->IsEmpty() || q_->Eof(); }
  QVariant FieldValue(const QString& name) const override {
    if (!q_->Active() || q_->IsEmpty()) return QVariant();
    return q_->FieldByName(name)->Value();
  }
  QStringList FieldNames() const override { return q_->Active() ? q_->FieldNames() : QStringList(); }

private:
  TQuery* q_;
};

// The query's current row, once (the sections of the main row and of the state being printed).
class TLinhaAtual : public ReportDataPipeline {
public:
  explicit TLinhaAtual(TQuery* q) : q_(q) {}
  void First() override { feito_ = false; }
  void Next() override { feito_ = true; }
  bool Eof() const override { return feito_ || !q_->Active() || q_->IsEmpty(); }
  QVariant FieldValue(const QString& name) const override {
    if (!q_->Active() || q_->IsEmpty()) return QVariant();
    return q_->FieldByName(name)->Value();
  }
  QStringList FieldNames() const override { return q_->Active() ? q_->FieldNames() : QStringList(); }

private:
  TQuery* q_;
  bool feito_ = false;
};

double Numero(TQuery* q, const QString& coluna) {
  if (!q->Active() || q->IsEmpty()) return 0;
  return q->FieldByName(coluna)->AsFloat();
}

QFont Fonte(double pontos, bool negrito = false) {
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(pontos);
  f.setBold(negrito);
  return f;
}

constexpr double kLinha = 4.6;  // mm
constexpr double kLargura = 190;

ReportItem& Texto(ReportBand& b, const QString& nome, double x, double y, double w, const QString& texto,
                  bool negrito = false, Qt::Alignment al = Qt::AlignLeft) {
  ReportItem& i = b.AddLabel(nome, {x, y, w, kLinha}, texto);
  i.Font = Fonte(8, negrito);
  i.Alignment = al | Qt::AlignVCenter;
  return i;
}

ReportItem& Campo(ReportBand& b, const QString& nome, double x, double y, double w, const QString& coluna,
                  bool negrito = false) {
  ReportItem& i = b.AddDataField(nome, {x, y, w, kLinha}, coluna, kFormatoValor);
  i.Font = Fonte(8, negrito);
  i.Alignment = Qt::AlignRight | Qt::AlignVCenter;
  return i;
}

// What a book shows where the four books differ.
struct TLivro {
  QString Sufixo;          // of the figure columns: "ICMS", "IPI", "DIFAL"
  QString Debito;          // the outputs' debit column
  QString Credito;         // the entries' credit column
  bool Devolucao = false;  // "Devolução de Notas de Saída" in the credits (ICMS-ST)
  QString Recolher;        // the amount to pay, shown in the GA block
  // The category-line queries: other debits, credit reversals, other credits, debit reversals.
  TQuery* Linhas[4] = {};
};

}  // namespace

// ---- Window --------------------------------------------------------------------------------------

TF_Apuracao_icms_ipi::TF_Apuracao_icms_ipi(QObject* owner, const QString& name) : TF_Print_Form5(owner, name) {
  SetCaption(QStringLiteral("Apuração ICMS/IPI"));
  resize(380, 250);
  CriaControles();
  CriaQueries();
  MontaRelatorios();

  // Both buttons print; the base's guard goes in front of them.
  B_Visualiza->OnClick = [this](TObject* s) { Imprimir_Relatorio(s); };
  B_Imprime->OnClick = [this](TObject* s) { Imprimir_Relatorio(s); };
  dtedtImpressao->OnExit = [this](TObject* s) { dtedtImpressaoExit(s); };
}

TF_Apuracao_icms_ipi::~TF_Apuracao_icms_ipi() = default;

void TF_Apuracao_icms_ipi::CriaControles() {
  GroupBox1 = Grupo(this, QStringLiteral("GroupBox1"), QString(), 8, 44, 200, 116);
  lblLivro = Rotulo(GroupBox1, QStringLiteral("lblLivro"), QStringLiteral("Livro"), 10, 14);
  NumLivro = new TNumEdit(GroupBox1, QStringLiteral("NumLivro"));
  NumLivro->SetBounds(10, 30, 80, 24);
  NumLivro->SetDecimals(0);
  NumLivro->SetThousandSeparator(true);
  lblFolha = Rotulo(GroupBox1, QStringLiteral("lblFolha"), QStringLiteral("Folha Inicial"), 104, 14);
  NumFolha = new TNumEdit(GroupBox1, QStringLiteral("NumFolha"));
  NumFolha->SetBounds(104, 30, 80, 24);
  NumFolha->SetDecimals(0);
  NumFolha->SetThousandSeparator(true);
  lblDataImpressao = Rotulo(GroupBox1, QStringLiteral("lblDataImpressao"), QStringLiteral("Data Impressão"), 10, 62);
  dtedtImpressao = new TDateEdit(GroupBox1, QStringLiteral("dtedtImpressao"));
  dtedtImpressao->SetBounds(10, 78, 116, 24);

  gbImprimir = Grupo(this, QStringLiteral("gbImprimir"), QStringLiteral("Imprimir"), 216, 44, 150, 116);
  chkICMS = new TCheckBox(gbImprimir, QStringLiteral("chkICMS"));
  chkICMS->SetCaption(QStringLiteral("ICMS"));
  chkICMS->SetBounds(12, 20, 120, 20);
  chkIPI = new TCheckBox(gbImprimir, QStringLiteral("chkIPI"));
  chkIPI->SetCaption(QStringLiteral("IPI"));
  chkIPI->SetBounds(12, 42, 120, 20);
  chkST = new TCheckBox(gbImprimir, QStringLiteral("chkST"));
  chkST->SetCaption(QStringLiteral("ICMS ST"));
  chkST->SetBounds(12, 64, 120, 20);
  chkDifal = new TCheckBox(gbImprimir, QStringLiteral("chkDifal"));
  chkDifal->SetCaption(QStringLiteral("DIFAL"));
  chkDifal->SetBounds(12, 86, 120, 20);
}

void TF_Apuracao_icms_ipi::CriaQueries() {
  const auto consulta = [this](const char* nome, const char* recurso) {
    TQuery* q = Consulta(this, QLatin1String(nome));
    q->SQL.SetText(SqlIcmsIpi(QLatin1String(recurso)));
    return q;
  };
  Q_Relatorio = consulta("Q_Relatorio", "Livro_Relatorio");
  Q_RelatorioIcmsST = consulta("Q_RelatorioIcmsST", "Livro_RelatorioIcmsST");
  Q_RelatorioDifal = consulta("Q_RelatorioDifal", "Livro_RelatorioDifal");
  Q_OutrosDebitosICMS = consulta("Q_OutrosDebitosICMS", "Livro_LancamentosICMS");
  Q_EstornosCreditoICMS = consulta("Q_EstornosCreditoICMS", "Livro_LancamentosICMS");
  Q_OutrosCreditosICMS = consulta("Q_OutrosCreditosICMS", "Livro_LancamentosICMS");
  Q_EstornosDebitosICMS = consulta("Q_EstornosDebitosICMS", "Livro_LancamentosICMS");
  Q_OutrosDebitosIPI = consulta("Q_OutrosDebitosIPI", "Livro_LancamentosIPI");
  Q_EstornosCreditoIPI = consulta("Q_EstornosCreditoIPI", "Livro_LancamentosIPI");
  Q_OutrosCreditosIPI = consulta("Q_OutrosCreditosIPI", "Livro_LancamentosIPI");
  Q_EstornosDebitosIPI = consulta("Q_EstornosDebitosIPI", "Livro_LancamentosIPI");
  // The four CFOP summaries: one query, entries or outputs of the ICMS or the IPI book.
  const auto resumoCfop = [&consulta](const char* nome, int saidas, int ipi) {
    TQuery* q = consulta(nome, "Livro_ResumoCFOP");
    q->ParamByName(QStringLiteral("SAIDAS")).SetAsInteger(saidas);
    q->ParamByName(QStringLiteral("IPI")).SetAsInteger(ipi);
    return q;
  };
  Q_ResumoCFOP = resumoCfop("Q_ResumoCFOP", 0, 0);
  Q_ResumoCFOPSaidas = resumoCfop("Q_ResumoCFOPSaidas", 1, 0);
  Q_ResumoCFOPIPI = resumoCfop("Q_ResumoCFOPIPI", 0, 1);
  Q_ResumoCFOPIPISaida = resumoCfop("Q_ResumoCFOPIPISaida", 1, 1);
  Q_OutrosDebitosST = consulta("Q_OutrosDebitosST", "Livro_LancamentosST");
  Q_EstornosCreditoST = consulta("Q_EstornosCreditoST", "Livro_LancamentosST");
  Q_OutrosCreditosST = consulta("Q_OutrosCreditosST", "Livro_LancamentosST");
  Q_EstornosDebitosST = consulta("Q_EstornosDebitosST", "Livro_LancamentosST");
  Q_OutrosDebitosDifal = consulta("Q_OutrosDebitosDifal", "Livro_LancamentosDifal");
  Q_EstornosCreditoDifal = consulta("Q_EstornosCreditoDifal", "Livro_LancamentosDifal");
  Q_OutrosCreditosDifal = consulta("Q_OutrosCreditosDifal", "Livro_LancamentosDifal");
  Q_EstornosDebitosDifal = consulta("Q_EstornosDebitosDifal", "Livro_LancamentosDifal");
  Q_Relatorio->AfterOpen = [this](TDataSet* d) { Q_RelatorioAfterOpen(d); };
}

void TF_Apuracao_icms_ipi::Parametros(TQuery* q) const {
  if (TParam* p = q->Params().FindParam(QStringLiteral("DATA_INICIAL"))) p->SetAsDate(FDataInicial);
  if (TParam* p = q->Params().FindParam(QStringLiteral("DATA_FINAL"))) p->SetAsDate(FDataFinal);
  if (TParam* p = q->Params().FindParam(QStringLiteral("CODIGO_EMPRESA"))) p->SetAsInteger(int(FCodigoEmpresa));
  if (TParam* p = q->Params().FindParam(QStringLiteral("ID_APURACAO"))) p->SetAsInteger(int(FCodigoApuracao));
}

namespace {

// The category of each of the four line queries: history type, reversal, upper case.
const struct {
  const char* Tipo;
  int Estorno;
  int CaixaAlta;
} kCategorias[4] = {{"D", 0, 1}, {"C", 1, 0}, {"C", 0, 0}, {"D", 1, 0}};

void AbreLinhas(TQuery* q, int categoria, const char* chave, const Variant& id) {
  q->Close();
  q->ParamByName(QLatin1String(chave)).SetValue(id);
  q->ParamByName(QStringLiteral("TIPO")).SetAsString(QLatin1String(kCategorias[categoria].Tipo));
  q->ParamByName(QStringLiteral("ESTORNO")).SetAsInteger(kCategorias[categoria].Estorno);
  if (q->Params().FindParam(QStringLiteral("CAIXA_ALTA")))
    q->ParamByName(QStringLiteral("CAIXA_ALTA")).SetAsInteger(kCategorias[categoria].CaixaAlta);
  q->Open();
}

}  // namespace

void TF_Apuracao_icms_ipi::Q_RelatorioAfterOpen(TDataSet*) { CarregaParamentros(); }

void TF_Apuracao_icms_ipi::CarregaParamentros() {
  const Variant id = int(FCodigoApuracao);
  TQuery* icms[] = {Q_OutrosDebitosICMS, Q_EstornosCreditoICMS, Q_OutrosCreditosICMS, Q_EstornosDebitosICMS};
  TQuery* ipi[] = {Q_OutrosDebitosIPI, Q_EstornosCreditoIPI, Q_OutrosCreditosIPI, Q_EstornosDebitosIPI};
  for (int c = 0; c < 4; ++c) {
    AbreLinhas(icms[c], c, "ID_APURACAO", id);
    AbreLinhas(ipi[c], c, "ID_APURACAO", id);
  }
}

void TF_Apuracao_icms_ipi::ReabreLinhasEstado(TQuery* q, const char* chave, const Variant& id) {
  TQuery* st[] = {Q_OutrosDebitosST, Q_EstornosCreditoST, Q_OutrosCreditosST, Q_EstornosDebitosST};
  TQuery* difal[] = {Q_OutrosDebitosDifal, Q_EstornosCreditoDifal, Q_OutrosCreditosDifal, Q_EstornosDebitosDifal};
  TQuery** linhas = q == Q_RelatorioIcmsST ? st : difal;
  for (int c = 0; c < 4; ++c) AbreLinhas(linhas[c], c, chave, id);
}

// ---- Reports -------------------------------------------------------------------------------------

void TF_Apuracao_icms_ipi::MontaRelatorios() {
  const auto linhas = [this](TQuery* q) {
    pipelines_.push_back(std::make_unique<TLinhasQuery>(q));
    return pipelines_.back().get();
  };
  const auto atual = [this](TQuery* q) {
    pipelines_.push_back(std::make_unique<TLinhaAtual>(q));
    return pipelines_.back().get();
  };

  // Heading: title, company, period, book and page; the numbers run on every print of the band.
  const auto cabecalho = [this](ReportBand& b, TQuery* dados, const std::function<QString()>& titulo) {
    b.Height = 27;
    ReportItem& t = b.AddLabel(QStringLiteral("lblTitulo"), {0, 0, kLargura, 7}, QString());
    t.Font = Fonte(12, true);
    t.Alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    Texto(b, QStringLiteral("lblEmpresa"), 0, 8, 22, QStringLiteral("Empresa:"), true);
    Texto(b, QStringLiteral("txtEmpresa"), 22, 8, 118, QString());
    Texto(b, QStringLiteral("lblLivroCab"), 150, 8, 14, QStringLiteral("Livro:"), true);
    Texto(b, QStringLiteral("txtLivro"), 164, 8, 26, QString(), false, Qt::AlignRight);
    Texto(b, QStringLiteral("lblCnpj"), 0, 12.6, 22, QStringLiteral("CNPJ:"), true);
    Texto(b, QStringLiteral("txtCnpj"), 22, 12.6, 50, QString());
    Texto(b, QStringLiteral("lblInscricao"), 72, 12.6, 34, QStringLiteral("Inscrição Estadual:"), true);
    Texto(b, QStringLiteral("txtInscricao"), 107, 12.6, 40, QString());
    Texto(b, QStringLiteral("lblFolhaCab"), 150, 12.6, 14, QStringLiteral("Folha:"), true);
    Texto(b, QStringLiteral("txtFolha"), 164, 12.6, 26, QString(), false, Qt::AlignRight);
    Texto(b, QStringLiteral("lblPeriodo"), 0, 17.2, 22, QStringLiteral("Período:"), true);
    Texto(b, QStringLiteral("txtPeriodo"), 22, 17.2, 80, QString());
    b.AddLine(QStringLiteral("linCabecalho"), {0, 24, kLargura, 1}, ReportLinePosition::Top, 0.4);
    b.BeforePrint = [this, dados, titulo](ReportBand& band, const ReportPrintContext& ctx) {
      Numeracao.Numera(ctx.PageNumber);
      const auto texto = [&](const char* nome, const QString& valor) {
        if (ReportItem* i = band.FindItem(QLatin1String(nome))) i->Text = valor;
      };
      const auto coluna = [&](const char* c) {
        return dados->Active() && !dados->IsEmpty() ? dados->FieldByName(QLatin1String(c))->AsString() : QString();
      };
      texto("lblTitulo", titulo());
      texto("txtEmpresa", coluna("RAZAO_SOCIAL"));
      texto("txtCnpj", coluna("CGC"));
      texto("txtInscricao", coluna("INSCRICAO_ESTADUAL"));
      texto("txtPeriodo", periodo_);
      texto("txtLivro", FormataNumeroLivro(Numeracao.livro));
      texto("txtFolha", FormataNumeroLivro(Numeracao.folha));
    };
  };

  const auto rodape = [this](Report& r) {
    ReportBand& b = r.PageFooter();
    b.Height = 8;
    b.AddLine(QStringLiteral("linRodape"), {0, 1, kLargura, 1}, ReportLinePosition::Top, 0.3);
    Texto(b, QStringLiteral("lblSoftware"), 0, 2, 60, QStringLiteral("QUORVANE Software"));
    Texto(b, QStringLiteral("lblUsuario"), 70, 2, 15, QStringLiteral("Usuário:"));
    Texto(b, QStringLiteral("txtUsuario"), 85, 2, 40, QString());
    Texto(b, QStringLiteral("lblEmissao"), 130, 2, 15, QStringLiteral("Emissão:"));
    ReportItem& e = b.AddSystemVariable(QStringLiteral("txtEmissao"), {145, 2, 45, kLinha},
                                        ReportSystemVariable::PrintDateTime);
    e.Font = Fonte(8);
    b.BeforePrint = [this](ReportBand& band, const ReportPrintContext&) {
      if (ReportItem* u = band.FindItem(QStringLiteral("txtUsuario")))
        u->Text = Q_Relatorio->Active() && !Q_Relatorio->IsEmpty()
                      ? Q_Relatorio->FieldByName(QStringLiteral("USUARIO"))->AsString()
                      : UsuarioBanco();
    };
  };

  // A CFOP summary: its title, the columns, one line per CFOP, the subtotals and the totals.
  const auto resumo = [&](ReportBand& pai, const QString& nome, TQuery* q, bool saidas, bool icms) {
    ReportBody& corpo = pai.AddSubReport(nome);
    corpo.Pipeline = linhas(q);
    corpo.NewPageBefore = saidas;
    corpo.ColumnHeaderOnEveryPage = true;
    struct Coluna {
      const char* Titulo;
      const char* Campo;
    };
    std::vector<Coluna> colunas = {{"VALOR CONTÁBIL", "VALOR_CONTABIL"},
                                   {saidas ? "IMPOSTO DEBITADO" : "IMPOSTO CREDITADO", "VALOR"},
                                   {"BASE DE CÁLCULO", "BASE_CALCULO"},
                                   {"OUTRAS", "VALOR_OUTRAS"},
                                   {"ISENTAS", "VALOR_ISENTAS"}};
    if (icms) {
      colunas.push_back({"IPI", "VALOR_IPI"});
      colunas.push_back({"Substituição", "VALOR_ST"});
      colunas.push_back({"Difal", "VALOR_DIFAL"});
    }
    const double x0 = 38;
    const double w = (kLargura - x0) / double(colunas.size());
    ReportBand& titulo = corpo.Title();
    titulo.Height = 7;
    ReportItem& t = Texto(titulo, nome + QStringLiteral("_Titulo"), 0, 1, kLargura,
                          saidas ? QStringLiteral("SAÍDAS") : QStringLiteral("ENTRADAS"), true, Qt::AlignHCenter);
    t.Font = Fonte(9, true);
    titulo.BeforePrint = [this, saidas](ReportBand&, const ReportPrintContext&) {
      (saidas ? ImprimiuResumoSaida : ImprimiuResumoEntrada) = 1;
    };
    ReportBand& cab = corpo.ColumnHeader();
    cab.Height = 8;
    Texto(cab, nome + QStringLiteral("_CODIFICACAO"), 0, 0.5, x0, QStringLiteral("CODIFICAÇÃO"), true);
    for (size_t i = 0; i < colunas.size(); ++i) {
      ReportItem& c = Texto(cab, nome + QStringLiteral("_T") + QLatin1String(colunas[i].Campo), x0 + w * double(i), 0.5,
                            w, QString::fromUtf8(colunas[i].Titulo), true, Qt::AlignRight);
      c.Font = Fonte(6.5, true);
      c.Geometry.setHeight(7);
      c.WordWrap = true;
    }
    cab.AddLine(nome + QStringLiteral("_Linha"), {0, 7.6, kLargura, 1}, ReportLinePosition::Top, 0.2);
    ReportBand& d = corpo.Detail();
    d.Height = kLinha;
    ReportItem& cfop = d.AddDataField(nome + QStringLiteral("_CFOP"), {0, 0, x0, kLinha}, QStringLiteral("CFOP"));
    cfop.Font = Fonte(8);
    for (size_t i = 0; i < colunas.size(); ++i)
      Campo(d, nome + QStringLiteral("_") + QLatin1String(colunas[i].Campo), x0 + w * double(i), 0, w,
            QLatin1String(colunas[i].Campo));
    ReportBand& s = corpo.Summary();
    s.Height = 6 + 4 * kLinha + (saidas ? kLinha : 0);
    s.AddLine(nome + QStringLiteral("_LinhaSub"), {0, 0.5, kLargura, 1}, ReportLinePosition::Top, 0.2);
    Texto(s, nome + QStringLiteral("_SUBTOTAIS"), 0, 1, kLargura, QStringLiteral("SUBTOTAIS"), true);
    const char* rotulos[2][3] = {{"1.00 DO ESTADO", "2.00  DE OUTROS ESTADOS", "3.00  DO EXTERIOR"},
                                 {"5.00 DO ESTADO", "6.00  DE OUTROS ESTADOS", "7.00  DO EXTERIOR"}};
    const char* sufixos[4] = {"_DENTRO", "_FORA", "_EXTERIOR", "_TOTAL"};
    for (int l = 0; l < 4; ++l) {
      const double y = 1 + kLinha * double(l + 1);
      Texto(s, nome + QStringLiteral("_L") + QString::number(l), 0, y, x0,
            l < 3 ? QString::fromUtf8(rotulos[saidas ? 1 : 0][l]) : QStringLiteral("TOTAIS"), l == 3);
      for (size_t i = 0; i < colunas.size(); ++i)
        Campo(s, nome + QStringLiteral("_") + QLatin1String(colunas[i].Campo) + QLatin1String(sufixos[l]),
              x0 + w * double(i), y, w, QLatin1String(colunas[i].Campo) + QLatin1String(sufixos[l]), l == 3);
    }
    if (saidas)
      Texto(s, nome + QStringLiteral("_Pagina"), 0, 1 + 5 * kLinha, kLargura,
            icms ? QStringLiteral("Pagina 2") : QStringLiteral("Página 2"), false, Qt::AlignRight);
  };

  // One line of a section: caption and value of the current row; its category lines below it.
  const auto linha = [&](ReportBand& pai, const QString& nome, TQuery* dados, const QString& rotulo,
                         const QString& coluna, bool negrito, TQuery* categoria) {
    ReportBody& corpo = pai.AddSubReport(nome);
    corpo.Pipeline = atual(dados);
    ReportBand& d = corpo.Detail();
    d.Height = kLinha;
    Texto(d, nome + QStringLiteral("_Rotulo"), 4, 0, 140, rotulo, negrito);
    Campo(d, nome + QStringLiteral("_Valor"), 150, 0, 40, coluna, negrito);
    if (categoria) {
      ReportBody& l = d.AddSubReport(nome + QStringLiteral("_Linhas"));
      l.Pipeline = linhas(categoria);
      l.PrintWhenEmpty = false;
      ReportBand& ld = l.Detail();
      ld.Height = kLinha;
      ReportItem& desc = ld.AddDataField(nome + QStringLiteral("_Descricao"), {12, 0, 120, kLinha},
                                         QStringLiteral("DESCRICAO"));
      desc.Font = Fonte(7);
      ReportItem& v = Campo(ld, nome + QStringLiteral("_ValorLinha"), 110, 0, 30, QStringLiteral("VALOR"));
      v.Font = Fonte(7);
    }
  };

  const auto tituloSecao = [&](ReportBand& pai, const QString& nome, const QString& texto, bool valores) {
    ReportBody& corpo = pai.AddSubReport(nome);
    ReportBand& d = corpo.Detail();
    d.Height = 8;
    d.AddLine(nome + QStringLiteral("_Linha"), {0, 1, kLargura, 1}, ReportLinePosition::Top, 0.3);
    Texto(d, nome + QStringLiteral("_Texto"), 0, 2, 120, texto, true);
    if (valores) Texto(d, nome + QStringLiteral("_Valores"), 150, 2, 40, QStringLiteral("VALORES"), true, Qt::AlignRight);
  };

  // The debit, credit and balance sections, the complementary block of one book over `dados`.
  const auto secoes = [&](ReportBand& pai, const QString& p, TQuery* dados, const TLivro& l) {
    const QString s = l.Sufixo;
    tituloSecao(pai, p + QStringLiteral("Debito"), QStringLiteral("DÉBITO DO IMPOSTO"), true);
    linha(pai, p + QStringLiteral("PorSaidas"), dados, QStringLiteral("Por Saídas com Débito do Imposto"), l.Debito,
          false, nullptr);
    linha(pai, p + QStringLiteral("OutrosDebitos"), dados, QStringLiteral("Outros Débitos"),
          QStringLiteral("OUTROS_DEBITOS_") + s, false, l.Linhas[0]);
    linha(pai, p + QStringLiteral("EstornoCreditos"), dados, QStringLiteral("Estorno de Créditos"),
          QStringLiteral("ESTORNOS_CREDITO_") + s, false, l.Linhas[1]);
    tituloSecao(pai, p + QStringLiteral("Credito"), QStringLiteral("CRÉDITO DO IMPOSTO"), true);
    linha(pai, p + QStringLiteral("TotalDebito"), dados, QStringLiteral("TOTAL"),
          QStringLiteral("TOTAL_DEBITO_IMPOSTO_") + s, true, nullptr);
    linha(pai, p + QStringLiteral("PorEntradas"), dados, QStringLiteral("Por entradas com Crédito do Imposto"),
          l.Credito, false, nullptr);
    linha(pai, p + QStringLiteral("OutrosCreditos"), dados, QStringLiteral("Outros Créditos"),
          QStringLiteral("OUTROS_CREDITO_") + s, false, l.Linhas[2]);
    linha(pai, p + QStringLiteral("EstornoDebitos"), dados, QStringLiteral("Estorno de Débitos"),
          QStringLiteral("ESTORNOS_DEBITO_") + s, false, l.Linhas[3]);
    if (l.Devolucao)
      linha(pai, p + QStringLiteral("Devolucao"), dados, QStringLiteral("Devolução de Notas de Saída"),
            QStringLiteral("VALOR_DEVOLUCAO_ICMS"), false, nullptr);
    tituloSecao(pai, p + QStringLiteral("Saldos"), QStringLiteral("APURAÇÃO DE SALDOS"), true);
    const struct {
      const char* Nome;
      const char* Rotulo;
      const char* Coluna;
      bool Negrito;
    } saldos[] = {
        {"Subtotal", "Subtotal", "SUBTOTAL_", false},
        {"SaldoAnterior", "Saldo Credor do Período Anterior", "SALDO_CREDOR_", false},
        {"TotalCredito", "TOTAL", "TOTAL_CREDITO_IMPOSTO_", true},
        {"SaldoDevedor", "Saldo Devedor", "SALDO_DEVEDOR_", false},
        {"Deducoes", "Deduções", "DEDUCAO_", false},
        {"Recolher", "Imposto a Recolher", "IMPOSTO_RECOLHER_", true},
        {"SaldoTransportar", "Saldo Credor a Transportar para o Período Seguinte", "SALDOCR_TRANS_SEGUINTE_", false},
    };
    for (const auto& x : saldos)
      linha(pai, p + QLatin1String(x.Nome), dados, QString::fromUtf8(x.Rotulo), QLatin1String(x.Coluna) + s, x.Negrito,
            nullptr);

    // Complementary information: the guide of the amount to pay.
    ReportBody& compl_ = pai.AddSubReport(p + QStringLiteral("Complementares"));
    compl_.Pipeline = atual(dados);
    ReportBand& c = compl_.Detail();
    c.Height = 8 + 4 * kLinha;
    c.AddLine(p + QStringLiteral("Compl_Linha"), {0, 1, kLargura, 1}, ReportLinePosition::Top, 0.3);
    Texto(c, p + QStringLiteral("Compl_Titulo"), 0, 2, 120, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), true);
    const double y = 2 + kLinha + 1;
    Texto(c, p + QStringLiteral("Compl_GA"), 0, y, 60, QStringLiteral("Guia de Recolhimento (GA)"), true);
    Texto(c, p + QStringLiteral("Compl_DMA"), 100, y, 60, QStringLiteral("Guia de Informação (DMA)"), true);
    Texto(c, p + QStringLiteral("Compl_LblNumero"), 0, y + kLinha, 14, QStringLiteral("Número"));
    Texto(c, p + QStringLiteral("Compl_Numero"), 14, y + kLinha, 20, QString());
    Texto(c, p + QStringLiteral("Compl_LblData"), 36, y + kLinha, 10, QStringLiteral("Data"));
    Texto(c, p + QStringLiteral("Compl_Data"), 46, y + kLinha, 20, QString());
    Texto(c, p + QStringLiteral("Compl_LblValor"), 0, y + 2 * kLinha, 14, QStringLiteral("Valor"));
    Campo(c, p + QStringLiteral("Compl_Valor"), 14, y + 2 * kLinha, 30, l.Recolher).Alignment =
        Qt::AlignLeft | Qt::AlignVCenter;
    Texto(c, p + QStringLiteral("Compl_LblOrgao"), 0, y + 3 * kLinha, 40, QStringLiteral("Orgão Arrecadador"));
    Texto(c, p + QStringLiteral("Compl_LblDataEntrega"), 100, y + kLinha, 30, QStringLiteral("Data Entrega"));
    Texto(c, p + QStringLiteral("Compl_LblLocalEntrega"), 100, y + 2 * kLinha, 30, QStringLiteral("Local Entrega"));
    c.BeforePrint = [this, p](ReportBand& band, const ReportPrintContext&) {
      if (ReportItem* d = band.FindItem(p + QStringLiteral("Compl_Data"))) d->Text = dataImpressao_;
      if (ReportItem* n = band.FindItem(p + QStringLiteral("Compl_Numero")))
        n->Text = QString::number(qint64(FCodigoApuracao));
    };
  };

  // "OBSERVAÇÕES": the categories whose total is not zero, each with its lines and its total.
  const auto observacoes = [&](ReportBand& pai, const QString& p, TQuery* dados, const QString& s,
                               TQuery* const* categorias) {
    const QString totais[4] = {QStringLiteral("OUTROS_DEBITOS_") + s, QStringLiteral("OUTROS_CREDITO_") + s,
                               QStringLiteral("ESTORNOS_CREDITO_") + s, QStringLiteral("ESTORNOS_DEBITO_") + s};
    // Outros Débitos, Outros Créditos, Estorno de Créditos, Estorno de Débitos.
    TQuery* ordem[4] = {categorias[0], categorias[2], categorias[1], categorias[3]};
    const QString rotulos[4] = {QStringLiteral("Outros Débitos"), QStringLiteral("Outros Créditos"),
                                QStringLiteral("Estorno de Créditos"), QStringLiteral("Estorno de Débitos")};
    const auto total = [dados](const QString& coluna) { return Numero(dados, coluna); };
    ReportBody& obs = pai.AddSubReport(p + QStringLiteral("Observacoes"));
    ReportBand& t = obs.Title();
    t.Height = 8;
    t.AddLine(p + QStringLiteral("Obs_Linha"), {0, 1, kLargura, 1}, ReportLinePosition::Top, 0.3);
    Texto(t, p + QStringLiteral("Obs_Titulo"), 0, 2, 120, QStringLiteral("OBSERVAÇÕES"), true);
    t.BeforePrint = [total, totais](ReportBand& band, const ReportPrintContext&) {
      band.Visible = false;
      for (const QString& c : totais)
        if (total(c) != 0) band.Visible = true;
    };
    ReportBand& d = obs.Detail();
    d.Height = 0;
    for (int k = 0; k < 4; ++k) {
      const QString nome = p + QStringLiteral("Obs_") + QString::number(k);
      ReportBody& parte = d.AddSubReport(nome);
      parte.Pipeline = linhas(ordem[k]);
      parte.PrintWhenEmpty = false;
      ReportBand& pt = parte.Title();
      pt.Height = kLinha + 1;
      Texto(pt, nome + QStringLiteral("_Titulo"), 2, 1, 100, rotulos[k], true);
      const QString coluna = totais[k];
      pt.BeforePrint = [total, coluna](ReportBand& band, const ReportPrintContext&) { band.Visible = total(coluna) != 0; };
      ReportBand& pd = parte.Detail();
      pd.Height = kLinha;
      ReportItem& desc = pd.AddDataField(nome + QStringLiteral("_Descricao"), {6, 0, 100, kLinha},
                                         QStringLiteral("DESCRICAO"));
      desc.Font = Fonte(7);
      ReportItem& v = Campo(pd, nome + QStringLiteral("_Valor"), 106, 0, 30, QStringLiteral("VALOR"));
      v.Font = Fonte(7);
      ReportItem& fund = pd.AddMemo(nome + QStringLiteral("_Fundamentacao"), {140, 0, 50, kLinha});
      fund.FieldName = QStringLiteral("DESCRICAO_FUNDAMENTACAO_LEGAL");
      fund.Font = Fonte(6);
      pd.BeforePrint = [total, coluna](ReportBand& band, const ReportPrintContext&) { band.Visible = total(coluna) != 0; };
      ReportBand& ps = parte.Summary();
      ps.Height = kLinha;
      Texto(ps, nome + QStringLiteral("_LblTotal"), 6, 0, 40, QStringLiteral("Total"), true);
      ReportItem& tv = Texto(ps, nome + QStringLiteral("_Total"), 106, 0, 30, QString(), true, Qt::AlignRight);
      (void)tv;
      ps.BeforePrint = [total, coluna, nome](ReportBand& band, const ReportPrintContext&) {
        band.Visible = total(coluna) != 0;
        if (ReportItem* i = band.FindItem(nome + QStringLiteral("_Total")))
          i->Text = FormatarValorRelatorio(total(coluna), kFormatoValor);
      };
    }
  };

  const auto pagina = [](Report& r, const QString& nome, const QString& titulo) {
    r.Name = nome;
    r.DocumentTitle = titulo;
    r.Page.Paper = ReportPaper::A4;
    r.Page.Orientation = ReportOrientation::Portrait;
    r.Page.Margins = {10, 10, 10, 10};
    r.Passes = ReportPasses::One;
  };

  // Start of every pass of a report: the numbering from the report's first page, the settings again.
  const auto inicio = [this](Report& r, bool resumos) {
    r.BeforePrint = [this, resumos](Report&, const ReportPrintContext&) {
      Numeracao.folha_inicio_rel = inicioRelatorio_;
      Numeracao.IniciaRelatorio();
      const Variant n = LeConfiguracao(QStringLiteral("numero_pagina_livro_entrada"));
      const Variant p = LeConfiguracao(QStringLiteral("pagina_inicial_livro_entrada"));
      Numeracao.numero_pagina_livro_entrada = n.isNull() ? 0 : n.toDouble();
      Numeracao.pagina_inicial_livro_entrada = p.isNull() ? 0 : p.toDouble();
      if (resumos) ImprimiuResumoEntrada = ImprimiuResumoSaida = 0;
    };
  };

  // ICMS and IPI books.
  for (int k = 0; k < 2; ++k) {
    const bool icms = k == 0;
    Report& r = icms ? RelatorioICMS : RelatorioIPI;
    const QString titulo = icms ? QStringLiteral("Registro de Apuração do ICMS") : QStringLiteral("Registro de Apuração do IPI");
    pagina(r, icms ? QStringLiteral("RelatorioICMS") : QStringLiteral("RelatorioIPI"), titulo);
    inicio(r, true);
    cabecalho(r.PageHeader(), Q_Relatorio, [titulo] { return titulo; });
    rodape(r);
    TLivro l;
    l.Sufixo = icms ? QStringLiteral("ICMS") : QStringLiteral("IPI");
    l.Debito = QStringLiteral("VALOR_IMPOSTO_") + l.Sufixo + QStringLiteral("_DEBITO");
    l.Credito = QStringLiteral("VALOR_IMPOSTO_") + l.Sufixo + QStringLiteral("_CREDITO");
    l.Recolher = QStringLiteral("IMPOSTO_RECOLHER_") + l.Sufixo;
    TQuery* const cat[4] = {icms ? Q_OutrosDebitosICMS : Q_OutrosDebitosIPI,
                            icms ? Q_EstornosCreditoICMS : Q_EstornosCreditoIPI,
                            icms ? Q_OutrosCreditosICMS : Q_OutrosCreditosIPI,
                            icms ? Q_EstornosDebitosICMS : Q_EstornosDebitosIPI};
    for (int c = 0; c < 4; ++c) l.Linhas[c] = cat[c];
    r.Body().Pipeline = atual(Q_Relatorio);
    ReportBand& corpo = r.Body().Detail();
    corpo.Height = 0;
    const QString p = icms ? QStringLiteral("ICMS_") : QStringLiteral("IPI_");
    resumo(corpo, p + QStringLiteral("ResumoEntradas"), icms ? Q_ResumoCFOP : Q_ResumoCFOPIPI, false, icms);
    resumo(corpo, p + QStringLiteral("ResumoSaidas"), icms ? Q_ResumoCFOPSaidas : Q_ResumoCFOPIPISaida, true, icms);
    secoes(corpo, p, Q_Relatorio, l);
    observacoes(corpo, p, Q_Relatorio, l.Sufixo, l.Linhas);
  }

  // ICMS-ST and DIFAL books: one section per state, its own heading numbered; the ICMS observations at
  // the end.
  for (int k = 0; k < 2; ++k) {
    const bool st = k == 0;
    Report& r = st ? RelatorioST : RelatorioDifal;
    TQuery* dados = st ? Q_RelatorioIcmsST : Q_RelatorioDifal;
    const QString base = st ? QStringLiteral("Registro de Apuração do ICMS ST") : QStringLiteral("Registro de Apuração do DIFAL");
    pagina(r, st ? QStringLiteral("RelatorioST") : QStringLiteral("RelatorioDifal"), base);
    inicio(r, false);
    rodape(r);
    ReportBody& corpo = r.Body();
    corpo.Pipeline = linhas(dados);
    ReportGroup& g = corpo.AddGroup(QStringLiteral("Estado"), QStringLiteral("UF"));
    g.NewPageOnBreak = true;
    g.ReprintHeaderOnNewPage = true;
    cabecalho(g.Header, dados, [dados, base] {
      return base + QStringLiteral(" (") + dados->FieldByName(QStringLiteral("UF"))->AsString() + QStringLiteral(")");
    });
    TLivro l;
    l.Sufixo = st ? QStringLiteral("ICMS") : QStringLiteral("DIFAL");
    l.Debito = st ? QStringLiteral("VALOR_IMPOSTO_ICMS_DEBITO") : QStringLiteral("VALOR_DIFAL_DEBITO");
    l.Credito = st ? QStringLiteral("VALOR_IMPOSTO_ICMS_CREDITO") : QStringLiteral("VALOR_DIFAL_CREDITO");
    l.Devolucao = st;
    l.Recolher = st ? QStringLiteral("IMPOSTO_RECOLHER_ICMS") : QStringLiteral("IMPOSTO_RECOLHER_DIFAL");
    TQuery* const cat[4] = {st ? Q_OutrosDebitosST : Q_OutrosDebitosDifal,
                            st ? Q_EstornosCreditoST : Q_EstornosCreditoDifal,
                            st ? Q_OutrosCreditosST : Q_OutrosCreditosDifal,
                            st ? Q_EstornosDebitosST : Q_EstornosDebitosDifal};
    for (int c = 0; c < 4; ++c) l.Linhas[c] = cat[c];
    ReportBand& d = corpo.Detail();
    d.Height = 0;
    // The state's category lines follow the state being printed.
    const char* chave = st ? "ID_APURACAO_ICMS_ST" : "ID_APURACAO_DIFAL";
    d.BeforePrint = [this, dados, chave](ReportBand&, const ReportPrintContext&) {
      ReabreLinhasEstado(dados, chave, dados->FieldByName(QLatin1String(chave))->Value());
    };
    secoes(d, st ? QStringLiteral("ST_") : QStringLiteral("DIFAL_"), dados, l);
    ReportBand& fim = corpo.Summary();
    fim.Height = 0;
    TQuery* const icms[4] = {Q_OutrosDebitosICMS, Q_EstornosCreditoICMS, Q_OutrosCreditosICMS, Q_EstornosDebitosICMS};
    observacoes(fim, st ? QStringLiteral("ST_ICMS_") : QStringLiteral("DIFAL_ICMS_"), Q_Relatorio, QStringLiteral("ICMS"),
                icms);
  }
}

// ---- Handlers ------------------------------------------------------------------------------------

void TF_Apuracao_icms_ipi::FormCreate(TObject* Sender) {
  Q_Relatorio->Close();
  TF_Print_Form5::FormCreate(Sender);
  NumLivro->SetNull();
  NumFolha->SetNull();
  dtedtImpressao->SetDate(Date().date());
}

void TF_Apuracao_icms_ipi::FormShow(TObject* Sender) {
  TF_Print_Form5::FormShow(Sender);
  if (NumLivro->CanFocus()) NumLivro->SetFocus();
}

void TF_Apuracao_icms_ipi::B_SairClick(TObject* Sender) { TF_Print_Form5::B_SairClick(Sender); }

void TF_Apuracao_icms_ipi::dtedtImpressaoExit(TObject*) {
  if (!dtedtImpressao->IsEmpty() && !dtedtImpressao->Date().isValid()) {
    MessageDlg(QStringLiteral("Data inválida."), mtError, mbOK);
    if (dtedtImpressao->CanFocus()) dtedtImpressao->SetFocus();
    Abort();
  }
}

void TF_Apuracao_icms_ipi::Imprimir_Relatorio(TObject* Sender) {
  const auto recusa = [](const QString& texto, TControl* foco) {
    MessageDlg(texto, mtWarning, mbOK);
    if (foco && foco->CanFocus()) foco->SetFocus();
    Abort();
  };
  if (NumLivro->IsNull()) recusa(QStringLiteral("Número do Livro deve ser informado."), NumLivro);
  if (NumLivro->Value() <= 0) recusa(QStringLiteral("Número do Livro deve ser maior que 0 (zero)."), NumLivro);
  if (NumFolha->IsNull()) recusa(QStringLiteral("Número da Folha deve ser informada."), NumFolha);
  if (NumFolha->Value() <= 1) recusa(QStringLiteral("Número da Folha deve ser maior que 1 (um)."), NumFolha);
  if (dtedtImpressao->IsEmpty() || !dtedtImpressao->Date().isValid())
    recusa(QStringLiteral("Data da Impressão deve ser informada."), dtedtImpressao);
  if (!chkICMS->Checked() && !chkIPI->Checked() && !chkST->Checked() && !chkDifal->Checked()) {
    Application->MessageBox(QStringLiteral("Informe um relatório para imprimir."), QStringLiteral(".:: Advertência ::."),
                            MB_OK | MB_ICONWARNING);
    if (chkICMS->CanFocus()) chkICMS->SetFocus();
    Abort();
  }

  for (TQuery* q : {Q_Relatorio, Q_RelatorioIcmsST, Q_RelatorioDifal}) {
    q->Close();
    Parametros(q);
  }
  Q_Relatorio->Open();
  Q_RelatorioIcmsST->Open();
  Q_RelatorioDifal->Open();
  dataImpressao_ = dtedtImpressao->Text();
  periodo_ = FDataInicial.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
             FDataFinal.toString(QStringLiteral("dd/MM/yyyy"));

  const bool icmsIpi = chkICMS->Checked() || chkIPI->Checked();
  if ((!icmsIpi || Q_Relatorio->IsEmpty()) && (!chkST->Checked() || Q_RelatorioIcmsST->IsEmpty()) &&
      (!chkDifal->Checked() || Q_RelatorioDifal->IsEmpty())) {
    Application->MessageBox(QStringLiteral("Nenhum registro para o período."), QStringLiteral(".:: Informação ::."),
                            MB_OK | MB_ICONINFORMATION);
    if (NumLivro->CanFocus()) NumLivro->SetFocus();
    Abort();
  }

  Numeracao.IniciaExecucao(NumLivro->Value(), NumFolha->Value());
  impressos_.clear();
  const bool visualiza = Sender == B_Visualiza;
  if (chkICMS->Checked()) {
    for (TQuery* q : {Q_ResumoCFOP, Q_ResumoCFOPSaidas}) {
      q->Close();
      Parametros(q);
      q->Open();
    }
    ExecutaRelatorio(RelatorioICMS, visualiza);
  }
  if (chkIPI->Checked()) {
    for (TQuery* q : {Q_ResumoCFOPIPI, Q_ResumoCFOPIPISaida}) {
      q->Close();
      Parametros(q);
      q->Open();
    }
    ExecutaRelatorio(RelatorioIPI, visualiza);
  }
  if (chkST->Checked()) ExecutaRelatorio(RelatorioST, visualiza);
  if (chkDifal->Checked()) ExecutaRelatorio(RelatorioDifal, visualiza);
}

void TF_Apuracao_icms_ipi::ExecutaRelatorio(Report& relatorio, bool visualiza) {
  inicioRelatorio_ = Numeracao.folha_inicio_rel;
  if (visualiza) {
    MostraPreview(this, &relatorio);
  } else {
    impressos_.push_back(relatorio.Generate());
    ServicoImpressao().Imprime(impressos_.back(), this);
  }
  Numeracao.ProximoRelatorio();
}
