#include "support/FixturesBlocoK.h"

#include "support/Fixtures.h"

namespace fixture {

namespace {

int proximo(const QString& tabela, const QString& coluna) {
  return Executa(QStringLiteral("SELECT coalesce(max(%1), 0) + 1 FROM %2").arg(coluna, tabela)).toInt();
}

QString Momento(const QDateTime& d) {
  return d.isNull() ? QStringLiteral("NULL")
                    : QStringLiteral("TIMESTAMP '%1'").arg(d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}
QString Momento(const QDate& d) { return Momento(QDateTime(d, QTime(8, 0))); }

int linha(int empresa, const QString& processo) {
  const int id = proximo(QStringLiteral("korva_pcp.linha_producao"), QStringLiteral("id_linha_producao"));
  Executa(QStringLiteral("INSERT INTO korva_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo) "
                         "VALUES (%1, %2, 'Linha %1', %3)")
              .arg(id)
              .arg(empresa)
              .arg(Texto(processo)));
  return id;
}

int familiaPcp(int ordemCusto) {
  if (ordemCusto <= 0) return 0;
  Executa(QStringLiteral("INSERT INTO korva_pcp.familia (id_familia, descricao, ordem_custo) VALUES (%1, 'Família %1', %1) "
                         "ON CONFLICT DO NOTHING")
              .arg(ordemCusto));
  return ordemCusto;
}

} // namespace

int ordemProducao(const OrdemProducao& o) {
  const int tabela = o.Id ? o.Id : proximo(QStringLiteral("korva_pcp.tabela_pcp"), QStringLiteral("id_tabela_pcp"));
  const int almox = o.Almoxarifado ? o.Almoxarifado : almoxarifado(o.Empresa);
  Executa(QStringLiteral("INSERT INTO korva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, data_programacao, situacao, "
                         "id_familia, data_encerramento, operacao, producao_conjunta, origem, codigo_produto_ordem) "
                         "VALUES (%1, %2, %3, 'A', %4, %5, %6, %7, %8, %9)")
              .arg(tabela)
              .arg(linha(o.Empresa, o.Processo))
              .arg(Data(o.Inicio), Chave(familiaPcp(o.OrdemCusto)), Momento(o.Fim), Texto(o.Operacao))
              .arg(o.Conjunta)
              .arg(Texto(o.Origem), Texto(o.ProdutoOrdem)));
  QList<QString> itens;
  QList<int> lotes;
  for (const Lote& l : o.Lotes) {
    if (!itens.contains(l.Produto)) {
      itens << l.Produto;
      Executa(QStringLiteral("INSERT INTO korva_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_produto) "
                             "VALUES (%1, %2, %3)")
                  .arg(proximo(QStringLiteral("korva_pcp.item_tabela_pcp"), QStringLiteral("id_item_tabela_pcp")))
                  .arg(tabela)
                  .arg(Texto(l.Produto)));
    }
    const int id = proximo(QStringLiteral("korva_pcp.lote_entrada"), QStringLiteral("id_lote_entrada"));
    Executa(QStringLiteral("INSERT INTO korva_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, codigo_produto, data_producao, "
                           "tipo_movimento, quantidade, peso, id_almoxarifado, id_parametro_lote) "
                           "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9)")
                .arg(id)
                .arg(tabela)
                .arg(Texto(l.Produto), Momento(l.Data.isValid() ? l.Data : o.Inicio), Texto(l.Movimento),
                     Numero(l.Quantidade), Numero(l.Peso))
                .arg(almox)
                .arg(Chave(l.Parametro)));
    if (l.Especie)
      Executa(QStringLiteral("INSERT INTO korva_pcp.quarteio (id_quarteio, id_lote_entrada, id_especie_gado) VALUES (%1, %2, %3)")
                  .arg(proximo(QStringLiteral("korva_pcp.quarteio"), QStringLiteral("id_quarteio")))
                  .arg(id)
                  .arg(l.Especie));
    lotes << id;
  }
  if (!o.Insumos.isEmpty()) {
    for (const Insumo& i : o.Insumos) {
      const int r = proximo(QStringLiteral("korva_mat.requisicao"), QStringLiteral("id_requisicao"));
      Executa(QStringLiteral("INSERT INTO korva_mat.requisicao (id_requisicao, codigo_empresa, id_tabela_pcp, codigo_produto, "
                             "id_almoxarifado, data_atendimento) VALUES (%1, %2, %3, %4, %5, %6)")
                  .arg(r)
                  .arg(o.Empresa)
                  .arg(tabela)
                  .arg(Texto(itens.value(0)))
                  .arg(almox)
                  .arg(Momento(i.Data.isValid() ? i.Data : o.Inicio)));
      Executa(QStringLiteral("INSERT INTO korva_mat.item_requisicao (id_item_requisicao, id_requisicao, codigo_material, "
                             "quantidade) VALUES (%1, %2, %3, %4)")
                  .arg(proximo(QStringLiteral("korva_mat.item_requisicao"), QStringLiteral("id_item_requisicao")))
                  .arg(r)
                  .arg(i.Material)
                  .arg(Numero(i.Quantidade)));
    }
  }
  for (const Desossa& d : o.Desossas)
    Executa(QStringLiteral("INSERT INTO korva_pec.pesagem_desossa (id_pesagem_desossa, id_tabela_pcp, id_lote_entrada, "
                           "codigo_produto, peso, data_pesagem) VALUES (%1, %2, %3, %4, %5, %6)")
                .arg(proximo(QStringLiteral("korva_pec.pesagem_desossa"), QStringLiteral("id_pesagem_desossa")))
                .arg(tabela)
                .arg(Chave(d.Lote >= 0 ? lotes.value(d.Lote) : 0))
                .arg(Texto(d.Produto), Numero(d.Peso), Momento(d.Data.isValid() ? d.Data : o.Inicio)));
  // The returned inputs: one incoming note per situation and return kind, tied to the table.
  QList<QPair<QString, QString>> notas;
  for (const Retorno& r : o.Retornos)
    if (!notas.contains(qMakePair(r.CodSit, r.Tipo))) notas << qMakePair(r.CodSit, r.Tipo);
  const QDate entrada = o.Fim.isNull() ? o.Inicio : o.Fim.date();
  for (const auto& [codSit, tipo] : notas) {
    Nota n{.Entrada = true, .Empresa = o.Empresa, .CodSit = codSit, .Emissao = entrada, .Itens = {}};
    for (const Retorno& r : o.Retornos)
      if (r.CodSit == codSit && r.Tipo == tipo)
        n.Itens << ItemNota{.Material = r.Material, .Quantidade = r.Quantidade, .Valor = 10 * r.Quantidade, .Cfop = 1902};
    const int nota = fixture::nota(n);
    Executa(QStringLiteral("INSERT INTO korva_pcp.tabela_pcp_ret_beneficiamento (id_ret_beneficiamento, id_tabela_pcp, "
                           "id_nota_fiscal, tipo_retorno) VALUES (%1, %2, %3, %4)")
                .arg(proximo(QStringLiteral("korva_pcp.tabela_pcp_ret_beneficiamento"), QStringLiteral("id_ret_beneficiamento")))
                .arg(tabela)
                .arg(nota)
                .arg(Texto(tipo)));
  }
  for (const Retorno& r : o.Retornos) {
    if (r.Substituido.isEmpty()) continue;
    const QString produto = itens.value(0);
    Executa(QStringLiteral("INSERT INTO korva_pcp.ficha_tecnica (id_ficha_tecnica, codigo_produto) "
                           "SELECT (SELECT coalesce(max(id_ficha_tecnica), 0) + 1 FROM korva_pcp.ficha_tecnica), %1 "
                           "WHERE NOT EXISTS (SELECT 1 FROM korva_pcp.ficha_tecnica WHERE codigo_produto = %1)")
                .arg(Texto(produto)));
    const int item = proximo(QStringLiteral("korva_pcp.ficha_tecnica_item"), QStringLiteral("id_ficha_tecnica_item"));
    Executa(QStringLiteral("INSERT INTO korva_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, codigo_produto) "
                           "SELECT %1, id_ficha_tecnica, %2 FROM korva_pcp.ficha_tecnica WHERE codigo_produto = %3")
                .arg(item)
                .arg(Texto(r.Substituido), Texto(produto)));
    Executa(QStringLiteral("INSERT INTO korva_pcp.ficha_tecnica_item_sub (id_ficha_tecnica_item_sub, id_ficha_tecnica_item, "
                           "codigo_material) VALUES (%1, %2, %3)")
                .arg(proximo(QStringLiteral("korva_pcp.ficha_tecnica_item_sub"), QStringLiteral("id_ficha_tecnica_item_sub")))
                .arg(item)
                .arg(r.Material));
  }
  return tabela;
}

void contaCorrenteProduto(int tabela, const QString& produto, const QDateTime& data, double quantidade1,
                          double quantidade2) {
  Executa(QStringLiteral("INSERT INTO korva_ven.conta_corrente_produto (id_conta_corrente_produto, codigo_produto, data, "
                         "id_item_tabela_pcp, quantidade_1, quantidade_2) "
                         "SELECT %1, %2, %3, i.id_item_tabela_pcp, %4, %5 FROM korva_pcp.item_tabela_pcp i "
                         "WHERE i.id_tabela_pcp = %6 AND i.codigo_produto = %2")
              .arg(proximo(QStringLiteral("korva_ven.conta_corrente_produto"), QStringLiteral("id_conta_corrente_produto")))
              .arg(Texto(produto), Momento(data), Numero(quantidade1), Numero(quantidade2))
              .arg(tabela));
}

void grupoProducao(int id, int ordemCusto, const QString& baseRendimento, const QList<QString>& materiasPrimas,
                   const QList<QString>& produtos) {
  Executa(QStringLiteral("INSERT INTO korva_pcp.grupo (id_grupo, descricao, id_familia, base_rendimento) "
                         "VALUES (%1, 'Grupo %1', %2, %3)")
              .arg(id)
              .arg(Chave(familiaPcp(ordemCusto)), Texto(baseRendimento)));
  for (const QString& m : materiasPrimas)
    Executa(QStringLiteral("INSERT INTO korva_pcp.grupo_materia_prima (id_grupo, codigo_produto) VALUES (%1, %2)")
                .arg(id)
                .arg(Texto(m)));
  for (const QString& p : produtos)
    Executa(QStringLiteral("UPDATE korva_ven.produto SET id_grupo = %1 WHERE codigo_produto = %2").arg(id).arg(Texto(p)));
}

int parametroLote(const QString& origem, int rendimento, int sobra) {
  const int id = proximo(QStringLiteral("korva_pcp.parametro_lote"), QStringLiteral("id_parametro_lote"));
  Executa(QStringLiteral("INSERT INTO korva_pcp.parametro_lote (id_parametro_lote, origem, rendimento, sobra_producao) "
                         "VALUES (%1, %2, %3, %4)")
              .arg(id)
              .arg(Texto(origem))
              .arg(rendimento)
              .arg(sobra));
  return id;
}

int especieGado(const QString& produto, const QString& recebido) {
  const int id = proximo(QStringLiteral("korva_pec.especie_gado"), QStringLiteral("id_especie_gado"));
  Executa(QStringLiteral("INSERT INTO korva_pec.especie_gado (id_especie_gado, descricao, codigo_produto, "
                         "codigo_produto_recebimento) VALUES (%1, 'Espécie %1', %2, %3)")
              .arg(id)
              .arg(Texto(produto), Texto(recebido)));
  return id;
}

void abate(int empresa, int especie, const QDateTime& data, const QList<QPair<double, double>>& carcacas) {
  const int lote = proximo(QStringLiteral("korva_pec.lote_abate"), QStringLiteral("id_lote_abate"));
  Executa(QStringLiteral("INSERT INTO korva_pec.lote_abate (id_lote_abate, id_linha_producao, id_especie_gado, data_abate, "
                         "data_fechamento, usuario_fechamento) VALUES (%1, %2, %3, %4, %5, 'ABATE')")
              .arg(lote)
              .arg(linha(empresa, QStringLiteral("P")))
              .arg(especie)
              .arg(Data(data.date()), Momento(data)));
  for (const auto& c : carcacas)
    Executa(QStringLiteral("INSERT INTO korva_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, data_pesagem, peso_1, "
                           "peso_2) VALUES (%1, %2, %3, %4, %5)")
                .arg(proximo(QStringLiteral("korva_pec.carcaca_pesagem"), QStringLiteral("id_carcaca_pesagem")))
                .arg(lote)
                .arg(Momento(data), Numero(c.first), Numero(c.second)));
}

void transformacao(int empresa, const QString& origem, const QString& destino, double peso, const QDateTime& quando) {
  Executa(QStringLiteral("INSERT INTO korva_pcp.transformacao_produto (id_transformacao_produto, codigo_empresa, "
                         "codigo_produto_origem, codigo_produto_destino, peso, situacao, data_encerramento) "
                         "VALUES (%1, %2, %3, %4, %5, 'F', %6)")
              .arg(proximo(QStringLiteral("korva_pcp.transformacao_produto"), QStringLiteral("id_transformacao_produto")))
              .arg(empresa)
              .arg(Texto(origem), Texto(destino), Numero(peso), Momento(quando)));
}

void pesagemProduto(int empresa, const QString& produto, int parametro, double peso, const QDateTime& quando) {
  Executa(QStringLiteral("INSERT INTO korva_pcp.pesagem_produto (id_pesagem_produto, id_linha_producao, codigo_produto, "
                         "id_parametro_lote, peso, data_pesagem) VALUES (%1, %2, %3, %4, %5, %6)")
              .arg(proximo(QStringLiteral("korva_pcp.pesagem_produto"), QStringLiteral("id_pesagem_produto")))
              .arg(linha(empresa, QStringLiteral("P")))
              .arg(Texto(produto), Chave(parametro), Numero(peso), Momento(quando)));
}

namespace {

// A stock movement of a material in a warehouse of the company; returns its sequence.
int movimentoEstoque(int empresa, const QString& material, const QString& operacao, double quantidade,
                     const QDateTime& quando, int manual, const QString& acerto, const QString& preco,
                     const QString& contaProduto) {
  const int seq = proximo(QStringLiteral("korva_mat.conta_corrente_estoque"), QStringLiteral("sequencial_material"));
  Executa(QStringLiteral("INSERT INTO korva_mat.conta_corrente_estoque (sequencial_material, codigo_material, id_almoxarifado, "
                         "data_saldo, operacao, quantidade, manual, id_acerto, id_lote_abate_preco, id_conta_corrente_produto) "
                         "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10)")
              .arg(seq)
              .arg(material)
              .arg(almoxarifado(empresa))
              .arg(Momento(quando), Texto(operacao), Numero(quantidade))
              .arg(manual)
              .arg(acerto, preco, contaProduto));
  return seq;
}

} // namespace

void movimentoManual(int empresa, int tabela, const QString& produto, double quantidade, const QDateTime& quando,
                     const QString& operacao) {
  Executa(QStringLiteral("INSERT INTO korva_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_produto) "
                         "SELECT (SELECT coalesce(max(id_item_tabela_pcp), 0) + 1 FROM korva_pcp.item_tabela_pcp), %1, %2 "
                         "WHERE NOT EXISTS (SELECT 1 FROM korva_pcp.item_tabela_pcp WHERE id_tabela_pcp = %1 AND codigo_produto = %2)")
              .arg(tabela)
              .arg(Texto(produto)));
  const int conta = proximo(QStringLiteral("korva_ven.conta_corrente_produto"), QStringLiteral("id_conta_corrente_produto"));
  contaCorrenteProduto(tabela, produto, quando, quantidade, 0);
  movimentoEstoque(empresa,
                   QStringLiteral("(SELECT codigo_material FROM korva_ven.produto WHERE codigo_produto = %1)").arg(Texto(produto)),
                   operacao, quantidade, quando, 1, QStringLiteral("NULL"), QStringLiteral("NULL"), QString::number(conta));
}

void itemComposto(int empresa, int material, int componente, double quantidade, const QDate& quando) {
  const int nota = fixture::nota({.Entrada = true, .Empresa = empresa, .Emissao = quando,
                                  .Itens = {ItemNota{.Material = material, .Quantidade = 1, .Cfop = 1101}}});
  const int seq = movimentoEstoque(empresa, QString::number(componente), QStringLiteral("E"), quantidade,
                                   QDateTime(quando, QTime(8, 0)), 0, QStringLiteral("NULL"), QStringLiteral("NULL"),
                                   QStringLiteral("NULL"));
  Executa(QStringLiteral("INSERT INTO korva_mat.item_entrada_composto (id_item_entrada_composto, id_item_nota, codigo_material, "
                         "sequencial_estoque) SELECT %1, id_item_nota, %2, %3 FROM korva_fis.v_nota_entrada_icms "
                         "WHERE id_nota_fiscal = %4")
              .arg(proximo(QStringLiteral("korva_mat.item_entrada_composto"), QStringLiteral("id_item_entrada_composto")))
              .arg(componente)
              .arg(seq)
              .arg(nota));
}

void acertoAbate(int empresa, int preco, int saida, int entrada, double quantidade, const QDateTime& quando) {
  const QString acerto = QString::number(preco * 10);
  movimentoEstoque(empresa, QString::number(saida), QStringLiteral("S"), quantidade, quando, 0, acerto,
                   QString::number(preco), QStringLiteral("NULL"));
  movimentoEstoque(empresa, QString::number(entrada), QStringLiteral("E"), quantidade, quando, 0, acerto,
                   QString::number(preco), QStringLiteral("NULL"));
}

void expedicao(int empresa, const QString& produto, const QString& produtoLote, double peso, const QDateTime& quando) {
  const int conta = proximo(QStringLiteral("korva_ven.conta_corrente_produto"), QStringLiteral("id_conta_corrente_produto"));
  Executa(QStringLiteral("INSERT INTO korva_ven.conta_corrente_produto (id_conta_corrente_produto, codigo_produto, data, "
                         "quantidade_1, quantidade_2) VALUES (%1, %2, %3, %4, 0)")
              .arg(conta)
              .arg(Texto(produto), Momento(quando), Numero(peso)));
  const int item = proximo(QStringLiteral("korva_ven.item_pedido"), QStringLiteral("id_item_pedido"));
  Executa(QStringLiteral("INSERT INTO korva_ven.item_pedido (id_item_pedido, codigo_empresa, seq_conta_corrente_entrada) "
                         "VALUES (%1, %2, %3)")
              .arg(item)
              .arg(empresa)
              .arg(conta));
  Executa(QStringLiteral("INSERT INTO korva_ven.item_pedido_lote (id_item_pedido_lote, id_item_pedido, codigo_produto, peso) "
                         "VALUES (%1, %2, %3, %4)")
              .arg(proximo(QStringLiteral("korva_ven.item_pedido_lote"), QStringLiteral("id_item_pedido_lote")))
              .arg(item)
              .arg(Texto(produtoLote), Numero(peso)));
}

} // namespace fixture
