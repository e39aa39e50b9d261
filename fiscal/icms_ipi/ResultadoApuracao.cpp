#include "fiscal/icms_ipi/ResultadoApuracao.h"

#include <tuple>

#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalhe.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalheApuracaoParcial.h"
#include "frame/bases/Montagem.h"

namespace {

// An amount of a line of the book: its field and the classic name of its "Detalhes" label (none where
// the line has no entries of its own).
struct TColunaLivro {
  const char* Campo = nullptr;
  const char* Detalhe = nullptr;
};

// A line of the book: its caption, its ICMS and its IPI amount.
struct TLinhaLivro {
  const char* Titulo;
  TColunaLivro Icms;
  TColunaLivro Ipi;
};

const TLinhaLivro kLivro[] = {
    {"   Por Saídas com Débito de Imposto", {"VALOR_IMPOSTO_ICMS_DEBITO"}, {"VALOR_IMPOSTO_IPI_DEBITO"}},
    {"   Outros Débitos", {"OUTROS_DEBITOS_ICMS", "Label15"}, {"OUTROS_DEBITOS_IPI", "Label17"}},
    {"   Estorno de Créditos", {"ESTORNOS_CREDITO_ICMS", "Label16"}, {"ESTORNOS_CREDITO_IPI", "Label18"}},
    {"   Total Débito do Imposto", {"TOTAL_DEBITO_IMPOSTO_ICMS"}, {"TOTAL_DEBITO_IMPOSTO_IPI"}},
    {"   Por Entradas com  Crédito de Imposto", {"VALOR_IMPOSTO_ICMS_CREDITO"}, {"VALOR_IMPOSTO_IPI_CREDITO"}},
    {"   Outros Créditos", {"OUTROS_CREDITO_ICMS", "Label1"}, {"OUTROS_CREDITO_IPI", "Label20"}},
    {"   Estorno de Débitos", {"ESTORNOS_DEBITO_ICMS", "Label2"}, {"ESTORNOS_DEBITO_IPI", "Label21"}},
    {"   Devolução de Notas de Saída", {"DEVOLUCAO_ICMS"}, {"DEVOLUCAO_IPI"}},
    {"   Subtotal", {"SUBTOTAL_ICMS"}, {"SUBTOTAL_IPI"}},
    {"   Saldo Credor do Período Anterior", {"SALDO_CREDOR_ICMS"}, {"SALDO_CREDOR_IPI"}},
    {"   Total Crédito do Imposto", {"TOTAL_CREDITO_IMPOSTO_ICMS"}, {"TOTAL_CREDITO_IMPOSTO_IPI"}},
    {"   Saldo Devedor", {"SALDO_DEVEDOR_ICMS"}, {"SALDO_DEVEDOR_IPI"}},
    {"   Deduções", {"DEDUCAO_ICMS", "Label10"}, {"DEDUCAO_IPI", "Label22"}},
    {"   Imposto a Recolher", {"IMPOSTO_RECOLHER_ICMS"}, {"IMPOSTO_RECOLHER_IPI"}},
    {"   Código Obrigação", {}, {}},
    {"   Código Receita", {}, {}},
    {"   Data Vencimento", {}, {}},
    {"   Saldo Credor a Transportar para o Período Seguinte", {"SALDOCR_TRANS_SEGUINTE_ICMS"},
     {"SALDOCR_TRANS_SEGUINTE_IPI"}},
    {"   Valores recolhidos ou a recolher extra-apuração", {"DEBITOS_EXTRA_APURACAO", "Label4"}, {}},
};

// The two sub-ledger pages of both windows; the DIFAL grid is named by each window.
const TSubApuracao kIcmsSt = {"tbsICMSST", "ICMS ST", "Panel23", "dcgICMSST", &kLinhasIcmsSt,
                              "dbeCodigoReceitaSt", "CODIGO_RECEITA_EFD", "ddeDataVencimentoST",
                              "DATA_VENCIMENTO_RECOLHER", "rcbCodigoObrigacaoSt",
                              {"lblDetalheDebitosST", "lblDetalheEstornoCreditoST", "lblDetalheCreditosST",
                               "lblDetalheEstornoCreditosST", "lblDetalheDeducoesST"}};
const TSubApuracao kDifal = {"tbsDIFAL", "DIFAL", "Panel179", nullptr, &kLinhasDifal,
                             "edtCodigoReceitaDIFAL", "CODIGO_RECEITA_EFD", "edtDataVencimentoDIFAL",
                             "DATA_VENCIMENTO_RECOLHER", "cmbCodigoObrigadoDIFAL",
                             {"lblDetalheDebitoDIFAL", "lblDetalheEstornoCreditoDIFAL", "lblDetalheOutrosCreditosDIFAL",
                              "lblDetalheEstornoDebitoDIFAL", "lblDetalheDeducoesDIFAL"}};

// The book in `painel`: the column titles, one row a line (caption, the amounts of `resumo` and their
// "Detalhes" labels); the labels by their names.
QHash<QString, TLabel*> CriaLivro(TPanel* painel, TDataSource* resumo, TNomesDetalheLivro nomes, QSize titulos) {
  for (auto [nome, texto, x] : {std::tuple{"lblLivroICMS", "ICMS", 410}, std::tuple{"lblLivroIPI", "IPI", 610}}) {
    auto* titulo = Rotulo(painel, QLatin1String(nome), QString(), x, 6);
    titulo->SetFontBold(true);
    titulo->SetCaption(QLatin1String(texto));
    if (titulos.isValid()) titulo->SetBounds(x, 6, titulos.width(), titulos.height());
  }
  QHash<QString, TLabel*> detalhes;
  int y = 28;
  int linha = 0;
  for (const TLinhaLivro& l : kLivro) {
    ++linha;
    Rotulo(painel, QStringLiteral("lblLivro%1").arg(linha), QString::fromUtf8(l.Titulo), 6, y + 2);
    for (const auto& [c, x] : {std::pair{l.Icms, 330}, std::pair{l.Ipi, 520}}) {
      if (!c.Campo) continue;
      auto* t = TextoDB(painel, QStringLiteral("DBTextLivro_") + QLatin1String(c.Campo), resumo,
                        QLatin1String(c.Campo), x, y + 2, 120);
      t->SetAlignment(taRightJustify);
      if (!c.Detalhe) continue;
      const QString nome = nomes == TNomesDetalheLivro::Classicos
                               ? QLatin1String(c.Detalhe)
                               : QStringLiteral("lblDetalheLivro_") + QLatin1String(c.Campo);
      auto* d = Rotulo(painel, nome, QStringLiteral("Detalhes"), x + 126, y + 2);
      d->SetFontColor(clBlue);
      detalhes.insert(nome, d);
    }
    y += 22;
  }
  return detalhes;
}

}  // namespace

void CriaSubApuracao(TPageControl* paginas, const TSubApuracao& d, TDataSource* ds,
                     const TDestinoSubApuracao& destino) {
  *destino.Aba = Pagina(paginas, QLatin1String(d.Aba), QString::fromUtf8(d.Titulo));
  const TPaginaResumo r = CriaPaginaResumo(*destino.Aba, QLatin1String(d.Painel), QLatin1String(d.Grade), ds, *d.Linhas,
                                           QLatin1String(d.Receita), QLatin1String(d.CampoReceita),
                                           QLatin1String(d.Vencimento), QLatin1String(d.CampoVencimento),
                                           QLatin1String(d.Obrigacao), d.Detalhes);
  *destino.Conteudo = r.Conteudo;
  *destino.Grade = r.Grade;
  *destino.Receita = r.Receita;
  *destino.Vencimento = r.Vencimento;
  *destino.Obrigacao = r.Obrigacao;
  if (destino.Detalhes) *destino.Detalhes = r.Detalhes;
}

template <class TJanela>
QHash<QString, TLabel*> CriaResultadoApuracao(TJanela& j, const TResultadoJanela& d) {
  j.gbResultadoApuracao =
      Grupo(d.Pai, QStringLiteral("gbResultadoApuracao"), QStringLiteral("Resultado da Apuração"), 0, 0, 600, 400);
  j.gbResultadoApuracao->SetAlign(alClient);
  j.Panel12 = Painel(j.gbResultadoApuracao, QStringLiteral("Panel12"), alLeft, 716);
  const QHash<QString, TLabel*> detalhes = CriaLivro(j.Panel12, j.dsResumo, d.NomesDetalhes, d.TamanhoTitulos);
  // The three payment lines of the ICMS column (lines 15 to 17).
  const TPagamentoIcms pagamento = CriaPagamentoIcms(j.Panel12, d.Pagamento, j.dsTabelaObrigacaoIcms);
  j.rcbCodigoObrigacaoIcms = pagamento.Obrigacao;
  j.dbeCodigoReceita = pagamento.Receita;
  j.ddeDataVencimentoIcms = pagamento.Vencimento;

  j.cxPageControl1 = new TPageControl(j.gbResultadoApuracao, QStringLiteral("cxPageControl1"));
  j.cxPageControl1->SetAlign(alClient);
  CriaSubApuracao(j.cxPageControl1, kIcmsSt, j.dsResumoIcmsST,
                  {&j.tbsICMSST, &j.Panel23, &j.dcgICMSST, &j.dbeCodigoReceitaSt, &j.ddeDataVencimentoST,
                   &j.rcbCodigoObrigacaoSt, d.DetalhesSt});
  TSubApuracao difal = kDifal;
  difal.Grade = d.NomeGradeDifal;
  CriaSubApuracao(j.cxPageControl1, difal, j.dsResumoDIFAL,
                  {&j.tbsDIFAL, &j.Panel179, d.GradeDifal, &j.edtCodigoReceitaDIFAL, &j.edtDataVencimentoDIFAL,
                   &j.cmbCodigoObrigadoDIFAL, d.DetalhesDifal});
  return detalhes;
}

template QHash<QString, TLabel*> CriaResultadoApuracao(TF_ApuracaoIcmsIPIDetalhe&, const TResultadoJanela&);
template QHash<QString, TLabel*> CriaResultadoApuracao(TF_ApuracaoIcmsIPIDetalheApuracaoParcial&,
                                                       const TResultadoJanela&);
