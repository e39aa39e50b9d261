#include "fiscal/state_returns/common/Escritores.h"

#include <map>

#include "fiscal/state_returns/dief/U_ExportacaoDIEF.h"
#include "fiscal/state_returns/dime/U_ExportacaoDIME.h"
#include "fiscal/state_returns/dma/U_ExportacaoDMA.h"
#include "fiscal/state_returns/gia/U_ExportacaoNovaGIA0210.h"
#include "fiscal/state_returns/pgvat/U_ExportacaoPGVAT.h"
#include "fiscal/state_returns/sintegra/U_ExportacaoSintegra.h"

namespace korva::retornos {
namespace {

// Releases the writer window however its run ends.
template <class T>
struct Liberacao {
  T* Janela;
  ~Liberacao() {
    if (Janela) Janela->Release();
  }
};

// GIA: the window the launcher chose and run as it asks (without a choice: the window of the company's
// layout preference, shown modally for MS and MT, else its run called at once without showing it).
korva::rtl::WrittenFile ExecutaGia(const TPedidoRetorno& p) {
  const QString uf = p.Uf.trimmed();
  const bool escolhida = !p.Janela.isEmpty();
  const bool nova = escolhida ? p.Janela == u"TF_ExportacaoNovaGIA0210" : p.VersaoPref.trimmed() == u"0210";
  const bool mostra = escolhida ? p.MostraJanela : uf == u"MS" || uf == u"MT";
  TF_ExportacaoNovaGIA0210* janela = nova ? Create<TF_ExportacaoNovaGIA0210>(p.Dono)
                                          : static_cast<TF_ExportacaoNovaGIA0210*>(Create<TF_ExportacaoNovaGIA>(p.Dono));
  Liberacao<TF_ExportacaoNovaGIA0210> libera{janela};
  if (auto* nova = qobject_cast<TF_ExportacaoNovaGIA*>(janela)) F_ExportacaoNovaGIA = nova;
  else F_ExportacaoNovaGIA0210 = janela;
  janela->v_empresa = p.CodigoEmpresa;
  janela->v_id_apuracao = p.IdApuracao;
  janela->v_data_inicial = p.DataInicial;
  janela->v_data_final = p.DataFinal;
  janela->v_arquivo = p.CaminhoArquivo.trimmed();
  if (mostra) janela->ShowModal();
  else janela->B_VisualizaClick(janela);
  return janela->ArquivoGravado();
}

// DMA: created with the period's values, GerarArquivo called at once; never shown (whatever the
// request says).
korva::rtl::WrittenFile ExecutaDma(const TPedidoRetorno& p) {
  TF_ExportacaoDMA* janela = Create<TF_ExportacaoDMA>(nullptr, p.CodigoEmpresa, p.IdApuracao, p.DataInicial,
                                                      p.DataFinal, p.CaminhoArquivo);
  Liberacao<TF_ExportacaoDMA> libera{janela};
  F_ExportacaoDMA = janela;
  janela->GerarArquivo();
  return janela->ArquivoGravado();
}

// DIME: created with the period's values and shown modally; "&Gerar Arquivo" runs it.
korva::rtl::WrittenFile ExecutaDime(const TPedidoRetorno& p) {
  TF_ExportacaoDIME* janela = Create<TF_ExportacaoDIME>(nullptr, p.CodigoEmpresa, p.IdApuracao, p.DataInicial,
                                                        p.DataFinal, p.CaminhoArquivo);
  Liberacao<TF_ExportacaoDIME> libera{janela};
  F_ExportacaoDIME = janela;
  janela->ShowModal();
  return janela->ArquivoGravado();
}

std::map<QString, TExecutaRetorno>& Tabela() {
  static std::map<QString, TExecutaRetorno> t = {
      {QStringLiteral("SINTEGRA"), sintegra::ExecutaSintegra}, {QStringLiteral("GIA"), ExecutaGia},   {QStringLiteral("DMA"), ExecutaDma},
      {QStringLiteral("DIME"), ExecutaDime},     {QStringLiteral("PGVAT"), ExecutaPgvat}, {QStringLiteral("DIEF"), dief::ExecutaDief},
  };
  return t;
}

}  // namespace

TExecutaRetorno EscritorRetorno(const QString& tipo) {
  const auto it = Tabela().find(tipo);
  return it == Tabela().end() ? nullptr : it->second;
}

TExecutaRetorno TrocaEscritorRetorno(const QString& tipo, TExecutaRetorno executa) {
  TExecutaRetorno& e = Tabela()[tipo];
  const TExecutaRetorno antes = e;
  e = executa;
  return antes;
}

}  // namespace korva::retornos
