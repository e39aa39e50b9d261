#include "accounting/ecd/EcdGeracao.h"

#include "accounting/ecd/BlocoI.h"
#include "accounting/ecd/EcdLayout.h"
#include "platform/core/Exceptions.h"
#include "platform/vcl/Services.h"

namespace korva::ecd {

std::optional<EcdRecusa> GeraEcd(const EcdGeracao& g) {
  const EcdEntrada& e = g.Entrada;
  if (auto r = ChecaGeracao(e)) {
    MessageDlg(r->Texto, r->Tipo, mbOK);
    return r;
  }
  if (g.AposChecagem) g.AposChecagem();
  EcdParams p = g.Janela;
  p.CodigoEmpresa = e.CodigoEmpresa;
  p.IdApuracao = e.IdApuracao;
  p.DataInicial = e.DataInicial;
  p.DataFinal = e.DataFinal;
  p.Caminho = NomeArquivoEcd(e.Caminho, bool(g.Devolve));
  EcdRun run(Layout(e.Layout), p);
  PreparaBlocoI(run, e);
  run.Pulse = g.Pulse;
  try {
    run.Execute();
  } catch (const Exception& x) {
    if (e.Layout == QLatin1String("1.00")) throw;
    throw Exception(msg::Falha + u'\r' + x.Message());
  }
  MessageDlg(msg::Concluido, mtInformation, mbOK);
  if (g.Devolve) g.Devolve(run.Written());
  return std::nullopt;
}

} // namespace korva::ecd
