#include "RetornoTeste.h"

#include <QFile>

#include "fiscal/state_returns/common/Escritores.h"
#include "platform/core/Exceptions.h"
#include "fiscal/state_returns/common/Controles.h"
#include "platform/db/Query.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/StdCtrls.h"

namespace retornoteste {

korva::rtl::WrittenFile Executa(const Pedido& p) {
  korva::retornos::TPedidoRetorno r;
  r.IdApuracao = p.Periodo;
  r.CodigoEmpresa = p.Empresa;
  r.DataInicial = p.Inicio;
  r.DataFinal = p.Fim;
  r.CaminhoArquivo = p.Caminho;
  r.Uf = p.Uf;
  r.VersaoPref = p.VersaoPref;
  // The window and the mode, as the ledger window's launcher chooses them.
  if (p.Retorno == u"GIA") {
    r.Janela = p.VersaoPref == u"0210" ? QStringLiteral("TF_ExportacaoNovaGIA0210") : QStringLiteral("TF_ExportacaoNovaGIA");
    r.MostraJanela = p.Uf == u"MS" || p.Uf == u"MT";
  } else if (p.Retorno == u"DMA") {
    r.Janela = QStringLiteral("TF_ExportacaoDMA");
    r.MostraJanela = false;
  }
  const auto escritor = korva::retornos::EscritorRetorno(p.Retorno);
  if (!escritor) throw Exception(QStringLiteral("sem escritor para ") + p.Retorno);
  return escritor(r);
}

void AcertaRelogio(const QString& quando) {
  TQuery q(nullptr);
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(QStringLiteral("SELECT set_config('korva.relogio_servidor', :quando, false) AS v"));
  q.ParamByName(QStringLiteral("quando")).SetAsString(quando);
  q.Open();
  q.Close();
}

QByteArray Le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Preenche(QObject* janela, const QList<QPair<QString, QString>>& valores) {
  for (const auto& [nome, valor] : valores) {
    QObject* o = janela->findChild<QObject*>(nome);
    if (!o) throw Exception(QStringLiteral("a janela não tem o controle ") + nome);
    if (auto* c = dynamic_cast<TComboBox*>(o)) {
      const QStringList itens = c->Items();
      int i = 0;
      while (i < itens.size() && !itens[i].startsWith(valor)) ++i;
      if (i == itens.size()) throw Exception(QStringLiteral("%1 não tem o item %2").arg(nome, valor));
      c->SetItemIndex(i);
      if (c->OnChange) c->OnChange(c);
    } else if (auto* g = dynamic_cast<TcxSpinEdit*>(o)) {
      g->SetText(valor);
    } else if (auto* n = dynamic_cast<TNumEdit*>(o)) {
      if (valor.isEmpty()) n->SetNull();
      else n->SetValue(valor.toDouble());
    } else if (auto* b = dynamic_cast<TRadioButton*>(o)) {
      b->SetChecked(valor.compare(u"sim", Qt::CaseInsensitive) == 0);
    } else {
      throw Exception(QStringLiteral("controle %1 de tipo não previsto").arg(nome));
    }
  }
}

} // namespace retornoteste
