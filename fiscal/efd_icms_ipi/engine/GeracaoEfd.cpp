#include "fiscal/efd_icms_ipi/engine/GeracaoEfd.h"

#include "platform/core/Exceptions.h"

namespace korva::efd {

void AplicaBlocoH(EfdRun& run, const OpcoesBlocoH& b) {
  run.SetValue(QStringLiteral("enviar_inventario"), b.Gerar ? QStringLiteral("S") : QStringLiteral("N"));
  run.SetValue(QStringLiteral("estoque_so_empresa"), b.SoEmpresa ? 1 : 0);
  if (!b.Gerar) return;
  const EfdParams& p = run.Params();
  run.SetValue(QStringLiteral("data_base"), b.DataBase.isValid() ? Variant(b.DataBase) : Variant(p.DataFinal));
  run.SetValue(QStringLiteral("custo"), b.Custo);
  run.SetValue(QStringLiteral("sequencial_tabela_preco"), b.SequencialTabelaPreco);
  run.SetValue(QStringLiteral("codigo_conta_contabil"), b.Conta);
  run.SetValue(QStringLiteral("situacao"), b.ExcluiInativos ? QStringLiteral("B") : QStringLiteral("T"));
  run.SetValue(QStringLiteral("ultimo_processamento"), b.ItensSalvos ? QStringLiteral("S") : QStringLiteral("N"));
  run.SetValue(QStringLiteral("empresa"), b.Empresa.isEmpty() ? QString::number(p.CodigoEmpresa) : b.Empresa);
}

EfdResultado GeraEfd(const EfdPedido& pedido) {
  if (!pedido.Leiaute) throw Exception(QStringLiteral("Leiaute do arquivo EFD não informado."));
  for (int empresa : pedido.Empresas)
    if (empresa != pedido.Periodo.CodigoEmpresa)
      throw Exception(QStringLiteral("O leiaute %1 do arquivo EFD é gerado para uma empresa só (empresa %2).")
                          .arg(pedido.Leiaute->Table.Code)
                          .arg(pedido.Periodo.CodigoEmpresa));
  EfdRun run(*pedido.Leiaute, pedido.Periodo);
  // How the run ended is the caller's to show.
  run.FailureText.clear();
  run.MostraConclusao = false;
  AplicaBlocoH(run, pedido.BlocoH);
  run.Pulse = pedido.Pulse;
  if (pedido.Prepara) pedido.Prepara(run);
  run.Execute();
  EfdResultado r;
  r.Arquivo = run.Written();
  r.Inconsistencias = run.Inconsistencias();
  r.Bloco9 = run.Block9Rows();
  return r;
}

} // namespace korva::efd
