#include "support/Fixtures.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "support/TestEnv.h"

namespace fixture {

QString Texto(const QString& s) {
  if (s.isNull()) return QStringLiteral("NULL");
  QString t = s;
  t.replace(u'\'', QStringLiteral("''"));
  return u'\'' + t + u'\'';
}

QString Data(const QDate& d) { return d.isValid() ? Texto(d.toString(Qt::ISODate)) : QStringLiteral("NULL"); }

QString Numero(double v) {
  QString s = QString::number(v, 'f', 6);
  while (s.endsWith(u'0')) s.chop(1);
  if (s.endsWith(u'.')) s.chop(1);
  return s == u"-0" ? QStringLiteral("0") : s;
}

QString Chave(int id) { return id > 0 ? QString::number(id) : QStringLiteral("NULL"); }

QString Executa(const QString& sql) {
  const QString saida = korva::test::psql(sql);
  return saida.section(u'\n', -1).trimmed();
}

namespace {

QString Momento(const QDateTime& t) {
  return t.isValid() ? Texto(t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QStringLiteral("NULL");
}

QString Opcional(const std::optional<double>& v) { return v ? Numero(*v) : QStringLiteral("NULL"); }

QString Digitos(const QString& s) {
  QString d;
  for (QChar c : s)
    if (c.isDigit()) d += c;
  return d;
}

// The next free key of a table; with a sequence, its next value when above the table's keys, the
// sequence then moved past the key taken.
QString Proxima(const QString& tabela, const QString& coluna, const QString& sequencia = QString()) {
  const QString maximo = QStringLiteral("(SELECT coalesce(max(%1), 0) + 1 FROM %2)").arg(coluna, tabela);
  if (sequencia.isEmpty()) return maximo;
  return QStringLiteral("setval('%1', greatest(nextval('%1'), %2))").arg(sequencia, maximo);
}

int Id(int dado, const QString& tabela, const QString& coluna, const QString& sequencia = QString()) {
  if (dado > 0) return dado;
  return Executa(QStringLiteral("SELECT %1").arg(Proxima(tabela, coluna, sequencia))).toInt();
}

double Arredonda(double v) { return std::round(v * 100.0) / 100.0; }

} // namespace

// ---- Places ----------------------------------------------------------------------------------------

void cidade(const Cidade& c) {
  Executa(QStringLiteral("INSERT INTO korva_fin.cidade (codigo_cidade, nome, uf, codigo_ibge) VALUES (%1, %2, %3, %4) "
                         "ON CONFLICT (codigo_cidade) DO NOTHING")
              .arg(c.Codigo)
              .arg(Texto(c.Nome), Texto(c.Uf))
              .arg(c.Ibge > 0 ? c.Ibge : c.Codigo));
}

void cep(const QString& cep, int cidade) {
  Executa(QStringLiteral("INSERT INTO korva_fin.cep (cep, codigo_cidade) VALUES (%1, %2) ON CONFLICT (cep) DO NOTHING")
              .arg(Texto(Digitos(cep)), Chave(cidade)));
}

// ---- Companies and periods -------------------------------------------------------------------------

int empresa(const Empresa& e) {
  if (e.CidadeCep > 0 && !e.Cep.isEmpty()) {
    Cidade c;
    if (e.CidadeCep != c.Codigo) c = {e.CidadeCep, QStringLiteral("Cidade %1").arg(e.CidadeCep), e.Uf, 0};
    cidade(c);
    cep(e.Cep, e.CidadeCep);
  }
  Executa(QStringLiteral("INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, tipo_pessoa, cgc, "
                         "inscricao_estadual, uf, perfil_efd, inscricao_municipal, cep, endereco, numero, complemento, "
                         "bairro, telefone, fax, email, data_vigencia_bloco_k, gera_bloco_1400, "
                         "gera_registro_c197_pcat66, gerar_registro_c197, gerar_registro_d197, gerar_registro_1601) "
                         "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, %17, %18, "
                         "%19, %20, %21, %22, %23)")
              .arg(e.Codigo)
              .arg(Texto(e.Razao), Texto(e.Fantasia), Texto(e.TipoPessoa), Texto(e.Cgc), Texto(e.Inscricao),
                   Texto(e.Uf), Texto(e.Perfil), Texto(e.InscricaoMunicipal))
              .arg(Texto(e.Cep), Texto(e.Endereco), Texto(e.Numero), Texto(e.Complemento), Texto(e.Bairro),
                   Texto(e.Telefone), Texto(e.Fax), Texto(e.Email), Data(e.VigenciaBlocoK))
              .arg(e.GeraBloco1400)
              .arg(e.C197Cat66)
              .arg(e.GerarC197)
              .arg(e.GerarD197)
              .arg(e.Gerar1601));
  return e.Codigo;
}

int periodo(const Periodo& p) {
  const QDate fim = p.Fim.isValid() ? p.Fim : QDate(p.Inicio.year(), p.Inicio.month(), p.Inicio.daysInMonth());
  const int id = Id(p.Id, QStringLiteral("korva_fis.apuracao_icms"), QStringLiteral("id_apuracao_icms"),
                    QStringLiteral("korva_fis.sq_apuracao_icms"));
  Executa(QStringLiteral("INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, ano, mes, tipo, "
                         "data_inicial, data_final, atividade_preponderante, efd_clas_estab_ind, nome_contador, "
                         "cpf_contador, crc_contador, id_entidade_escritorio, id_historico_icms, "
                         "devolucao_saida_debito_e110, devolucao_saida_credito_e110, gera_bloco_k, bloco_k_completo, "
                         "tipo_doc_bloco_k, gera_bloco_1400, gera_registro_c197, usuario_fechamento, data_fechamento) "
                         "VALUES (%1, %2, %3, %4, 'P', %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, %17, "
                         "%18, %19, %20, %21, %22)")
              .arg(id)
              .arg(p.Empresa)
              .arg(p.Inicio.year())
              .arg(p.Inicio.month())
              .arg(Data(p.Inicio), Data(fim))
              .arg(p.Atividade)
              .arg(Texto(p.Classificacao), Texto(p.Contador), Texto(p.CpfContador), Texto(p.CrcContador),
                   Chave(p.Escritorio), Chave(p.Historico))
              .arg(p.DevolucaoDebito)
              .arg(p.DevolucaoCredito)
              .arg(p.GeraBlocoK)
              .arg(p.BlocoKCompleto)
              .arg(p.TipoDocBlocoK)
              .arg(p.GeraBloco1400)
              .arg(p.GeraC197)
              .arg(p.Fechado ? QStringLiteral("'CONTADOR'") : QStringLiteral("NULL"),
                   p.Fechado ? QStringLiteral("'%1 10:00:00'").arg(fim.addDays(5).toString(Qt::ISODate))
                             : QStringLiteral("NULL")));
  return id;
}

void fechaComOLivro(int periodo) {
  Executa(QStringLiteral(
              "UPDATE korva_fis.apuracao_icms a SET saldo_credor_periodo_anterior = r.saldo_credor_icms, "
              "saldo_credor_transportar = r.saldocr_trans_seguinte_icms, total_debito = r.total_debito_imposto_icms, "
              "total_credito = r.total_credito_imposto_icms, saldo_devedor = r.saldo_devedor_icms, "
              "imposto_recolher = r.imposto_recolher_icms, deducao = r.deducao_icms, "
              "estorno_credito = r.estornos_credito_icms, estorno_debito = r.estornos_debito_icms, "
              "valor_saida = r.valor_imposto_icms_debito, valor_entrada = r.valor_imposto_icms_credito, "
              "usuario_fechamento = coalesce(p.usuario_fechamento, 'CONTADOR'), "
              "data_fechamento = coalesce(p.data_fechamento, p.data_final + 5) "
              "FROM korva_fis.apuracao_icms p "
              "CROSS JOIN LATERAL pkg_apuracao_icms.resumo_apuracao_icms(p.data_inicial, p.data_final, p.codigo_empresa, "
              "p.id_apuracao_icms) r WHERE p.id_apuracao_icms = %1 AND a.id_apuracao_icms = p.id_apuracao_icms; "
              "DELETE FROM korva_fis.apuracao_ipi WHERE id_apuracao_ipi = %1; "
              "INSERT INTO korva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa, data_inicial, data_final, valor_saida, "
              "valor_entrada, saldo_credor_periodo_anterior, saldo_devedor, imposto_recolher, saldo_credor_transportar) "
              "SELECT p.id_apuracao_icms, p.codigo_empresa, p.data_inicial, p.data_final, r.valor_imposto_ipi_debito, "
              "r.valor_imposto_ipi_credito, r.saldo_credor_ipi, r.saldo_devedor_ipi, r.imposto_recolher_ipi, "
              "r.saldocr_trans_seguinte_ipi FROM korva_fis.apuracao_icms p "
              "CROSS JOIN LATERAL pkg_apuracao_icms.resumo_apuracao_icms(p.data_inicial, p.data_final, p.codigo_empresa, "
              "p.id_apuracao_icms) r WHERE p.id_apuracao_icms = %1; "
              "UPDATE korva_fis.apuracao_icms_st SET "
              "saldo_devedor = greatest(valor_saida - valor_entrada - valor_devolucao_icms_st, 0), "
              "imposto_recolher = greatest(valor_saida - valor_entrada - valor_devolucao_icms_st, 0) "
              "WHERE id_apuracao_icms = %1")
              .arg(periodo));
}

void apuraPeriodo(int periodo) {
  Executa(QStringLiteral(
              "CREATE TEMP TABLE fechamento_%1 AS SELECT usuario_fechamento, data_fechamento FROM korva_fis.apuracao_icms "
              "WHERE id_apuracao_icms = %1; "
              "UPDATE korva_fis.apuracao_icms SET usuario_fechamento = NULL, data_fechamento = NULL "
              "WHERE id_apuracao_icms = %1; "
              "DO $$ DECLARE p korva_fis.apuracao_icms%ROWTYPE; BEGIN "
              "SELECT * INTO p FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = %1; "
              "CALL pkg_apuracao_icms.apurar_feef(p.codigo_empresa, p.data_inicial, p.data_final, p.id_apuracao_icms, 0, 1); "
              "CALL pkg_apuracao_icms.apurar_fundersul(p.codigo_empresa, p.data_inicial, p.data_final, p.id_apuracao_icms, 0, 1); "
              "CALL pkg_apuracao_icms.apurar_fundeinfra(p.codigo_empresa, p.data_inicial, p.data_final, p.id_apuracao_icms, 0, "
              "NULL); "
              "CALL pkg_apuracao_icms_st.apurar_icms_st(p.id_apuracao_icms); "
              "CALL pkg_apuracao_difal.apurar_difal(p.id_apuracao_icms); "
              "CALL pkg_apuracao_icms.gerar_apuracao_icms(p.codigo_empresa, p.data_inicial, p.data_final, p.id_apuracao_icms, "
              "0, 1); END $$; "
              "UPDATE korva_fis.apuracao_icms a SET usuario_fechamento = f.usuario_fechamento, "
              "data_fechamento = f.data_fechamento FROM fechamento_%1 f WHERE a.id_apuracao_icms = %1; "
              "DROP TABLE fechamento_%1")
              .arg(periodo));
  fechaComOLivro(periodo);
}

int parcial(int principal, const Periodo& p) {
  const int id = periodo(p);
  Executa(QStringLiteral("INSERT INTO korva_fis.relacionamento_apuracao_icms (id_apuracao_icms_parcial, "
                         "id_apuracao_icms_principal) VALUES (%1, %2)")
              .arg(id)
              .arg(principal));
  return id;
}

int exercicio(int empresa, const QDate& inicio, const QDate& fim, const QString& contador) {
  return Executa(QStringLiteral("INSERT INTO korva_fis.configuracao_exercicio (codigo_empresa, data_inicio, data_final, "
                                "contador_nome) VALUES (%1, %2, %3, %4) RETURNING id_configuracao_exercicio")
                     .arg(empresa)
                     .arg(Data(inicio), Data(fim), Texto(contador)))
      .toInt();
}

void historicoIcms(int id, const QString& descricao, const QString& tipo, int estorno, const QString& codigoAjuste) {
  Executa(QStringLiteral("INSERT INTO korva_fis.historico_icms (id_historico_icms, descricao, tipo, estorno, "
                         "codigo_ajuste) VALUES (%1, %2, %3, %4, %5)")
              .arg(id)
              .arg(Texto(descricao), Texto(tipo))
              .arg(estorno)
              .arg(Texto(codigoAjuste)));
}

void historicoIpi(int id, const QString& descricao, const QString& tipo, int estorno) {
  Executa(QStringLiteral("INSERT INTO korva_fis.historico_ipi (id_historico_ipi, descricao, tipo, estorno) "
                         "VALUES (%1, %2, %3, %4)")
              .arg(id)
              .arg(Texto(descricao), Texto(tipo))
              .arg(estorno));
}

void livroIpi(int periodo, double valor) {
  QString sql = QStringLiteral("INSERT INTO korva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa, ano, mes, "
                               "data_inicial, data_final) SELECT id_apuracao_icms, codigo_empresa, ano, mes, data_inicial, "
                               "data_final FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = %1;")
                    .arg(periodo);
  if (valor != 0)
    sql += QStringLiteral("INSERT INTO korva_fis.apuracao_ipi_item (id_apuracao_ipi, valor) VALUES (%1, %2);")
               .arg(periodo)
               .arg(Numero(valor));
  Executa(sql);
}

int livroSt(int periodo, const QString& uf, double saida, double lancamento) {
  const int id = Executa(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms, uf, valor_saida) "
                                        "VALUES (%1, %2, %3) RETURNING id_apuracao_icms_st")
                             .arg(periodo)
                             .arg(Texto(uf), Numero(saida)))
                     .toInt();
  if (lancamento != 0)
    Executa(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_st_item (id_apuracao_icms_st, id_apuracao_icms, valor) "
                           "VALUES (%1, %2, %3)")
                .arg(id)
                .arg(periodo)
                .arg(Numero(lancamento)));
  return id;
}

void substituto(int empresa, const QString& uf, const QString& inscricao) {
  Executa(QStringLiteral("INSERT INTO korva_fis.substituto_tributario (codigo_empresa, uf, inscricao_estadual) "
                         "VALUES (%1, %2, %3)")
              .arg(empresa)
              .arg(Texto(uf), Texto(inscricao)));
}

// ---- Participants ----------------------------------------------------------------------------------

int entidade(const Entidade& e) {
  const int id = Id(e.Id, QStringLiteral("korva_ven.entidade"), QStringLiteral("id_entidade"));
  const QString nome = e.Nome.isEmpty() ? QStringLiteral("Entidade %1").arg(id) : e.Nome;
  QString sql =
      QStringLiteral("INSERT INTO korva_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, tipo_pessoa, cgc, "
                     "rg_inscricao, uf, codigo_municipio, codigo_pais, email, telefone, fax, cep, endereco, numero, "
                     "complemento, bairro) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, "
                     "%16, %17, %18);")
          .arg(id)
          .arg(e.Codigo > 0 ? e.Codigo : id)
          .arg(Texto(nome), Texto(e.Fantasia.isNull() ? nome : e.Fantasia), Texto(e.TipoPessoa), Texto(e.Cgc),
               Texto(e.Inscricao), Texto(e.Uf), Texto(e.Municipio), Chave(e.Pais))
          .arg(Texto(e.Email), Texto(e.Telefone), Texto(e.Fax), Texto(e.Cep), Texto(e.Endereco), Texto(e.Numero),
               Texto(e.Complemento), Texto(e.Bairro));
  if (!e.Fornecedor.isEmpty())
    sql += QStringLiteral("INSERT INTO korva_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, uf, situacao) "
                          "VALUES (%1, %1, %2, %3, %4);")
               .arg(id)
               .arg(Texto(nome), Texto(e.Uf), Texto(e.Fornecedor));
  if (e.Cliente)
    sql += QStringLiteral("INSERT INTO korva_fin.cliente (codigo_cliente, id_entidade) VALUES (%1, %1);").arg(id);
  Executa(sql);
  return id;
}

ProdutorRural produtor(const Produtor& p) {
  ProdutorRural r;
  r.Entidade = p.Entidade > 0 ? p.Entidade
                              : entidade({.Nome = p.Nome, .TipoPessoa = QStringLiteral("F"), .Cgc = p.Cpf, .Uf = p.Uf,
                                          .Municipio = p.Municipio, .Fornecedor = QStringLiteral("A")});
  // One producer per entity: a further property of the same entity is another property of it.
  const QString existente =
      Executa(QStringLiteral("SELECT id_pecuarista FROM korva_pec.pecuarista WHERE id_entidade = %1").arg(r.Entidade));
  r.Pecuarista = existente.isEmpty() ? Id(0, QStringLiteral("korva_pec.pecuarista"), QStringLiteral("id_pecuarista"))
                                     : existente.toInt();
  r.Propriedade = Id(0, QStringLiteral("korva_pec.propriedade_rural"), QStringLiteral("id_propriedade_rural"));
  if (existente.isEmpty())
    Executa(QStringLiteral("INSERT INTO korva_pec.pecuarista (id_pecuarista, id_entidade, tipo_pessoa) VALUES (%1, %2, %3)")
                .arg(r.Pecuarista)
                .arg(r.Entidade)
                .arg(Texto(p.TipoPessoa)));
  Executa(QStringLiteral("INSERT INTO korva_pec.propriedade_rural (id_propriedade_rural, id_pecuarista, nome, cnpj_cpf, "
                         "inscricao_produtor, codigo_municipio, uf) SELECT %1, %2, %4, coalesce(%5, e.cgc), %6, %7, %8 "
                         "FROM korva_ven.entidade e WHERE e.id_entidade = %3")
              .arg(r.Propriedade)
              .arg(r.Pecuarista)
              .arg(r.Entidade)
              .arg(Texto(p.Propriedade), Texto(p.DocumentoPropriedade), Texto(p.InscricaoProdutor), Texto(p.Municipio),
                   Texto(p.Uf)));
  return r;
}

int agencia(const Agencia& a) {
  const int id = Id(a.Id, QStringLiteral("korva_fin.agencia"), QStringLiteral("id_agencia"));
  Executa(QStringLiteral("INSERT INTO korva_fin.agencia (id_agencia, codigo_banco, codigo_agencia, nome, cnpj, codigo_pais, "
                         "uf, codigo_municipio, endereco, bairro) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10)")
              .arg(id)
              .arg(Texto(a.Banco), Texto(a.Codigo), Texto(a.Nome), Texto(a.Cnpj), Chave(a.Pais), Texto(a.Uf),
                   Texto(a.Municipio), Texto(a.Endereco))
              .arg(Texto(a.Bairro)));
  return id;
}

// ---- Items -----------------------------------------------------------------------------------------

void unidade(const QString& codigo, const QString& descricao) {
  Executa(QStringLiteral("INSERT INTO korva_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES (%1, %2) "
                         "ON CONFLICT (codigo_unidade_medida) DO NOTHING")
              .arg(Texto(codigo), Texto(descricao.isEmpty() ? codigo : descricao)));
}

void familia(int codigo, const QString& descricao, int imprimeInventario) {
  Executa(QStringLiteral("INSERT INTO korva_mat.familia (codigo_familia, descricao, imprime_inventario) VALUES (%1, %2, %3) "
                         "ON CONFLICT (codigo_familia) DO NOTHING")
              .arg(codigo)
              .arg(Texto(descricao.isEmpty() ? QStringLiteral("Família %1").arg(codigo) : descricao))
              .arg(imprimeInventario));
}

int material(const Material& m) {
  unidade(m.Unidade);
  if (m.Familia > 0) familia(m.Familia);
  const int codigo = Id(m.Codigo, QStringLiteral("korva_mat.material"), QStringLiteral("codigo_material"));
  Executa(QStringLiteral("INSERT INTO korva_mat.material (codigo_material, nome, tipo_material, codigo_unidade_medida, "
                         "classificacao_fiscal, tipo_item_efd, codigo_genero, codigo_servico, ex_ipi, "
                         "aliquota_icms_interna, padrao_codigo_barras, codigo_familia, situacao, aplicacao_direta, "
                         "codigo_classificacao_item, data_cadastro) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, "
                         "%11, %12, %13, %14, %15, %16)")
              .arg(codigo)
              .arg(Texto(m.Nome.isEmpty() ? QStringLiteral("Material %1").arg(codigo) : m.Nome), Texto(m.Tipo),
                   Texto(m.Unidade), Texto(m.Ncm), Texto(m.TipoItem.isEmpty() ? QString() : m.TipoItem),
                   Texto(m.Genero), Texto(m.Servico), Texto(m.ExIpi), Opcional(m.AliquotaInterna))
              .arg(Texto(m.PadraoCodigoBarras), Chave(m.Familia), Texto(m.Situacao))
              .arg(m.AplicacaoDireta)
              .arg(Texto(m.ClassificacaoItem), Data(m.Cadastro)));
  return codigo;
}

QString produto(const Produto& p) {
  const int mat = p.Material > 0 ? p.Material
                                 : material({.Nome = p.Descricao.isEmpty() ? p.Codigo : p.Descricao,
                                             .Tipo = QStringLiteral("P"),
                                             .Unidade = p.Unidade,
                                             .Ncm = p.Ncm,
                                             .TipoItem = p.TipoItem,
                                             .Familia = p.Familia,
                                             .Cadastro = p.Cadastro});
  unidade(p.Unidade);
  const QString codigo = p.Codigo.isEmpty() ? QStringLiteral("P%1").arg(mat) : p.Codigo;
  Executa(QStringLiteral("INSERT INTO korva_ven.produto (codigo_produto, codigo_material, descricao, "
                         "descricao_faturamento, descricao_exportacao, codigo_barras, classificacao_fiscal, "
                         "codigo_unidade_medida, cest, principal, movimentacao_producao, data_cadastro) VALUES (%1, %2, "
                         "%3, %4, %5, %6, %7, %8, %9, %10, %11, %12)")
              .arg(Texto(codigo))
              .arg(mat)
              .arg(Texto(p.Descricao.isEmpty() ? QStringLiteral("Produto %1").arg(codigo) : p.Descricao),
                   Texto(p.DescricaoFaturamento), Texto(p.DescricaoExportacao), Texto(p.CodigoBarras), Texto(p.Ncm),
                   Texto(p.Unidade), Texto(p.Cest))
              .arg(p.Principal)
              .arg(Texto(p.MovimentacaoProducao), Data(p.Cadastro)));
  return codigo;
}

void conversao(int material, const QString& unidade, double fator) {
  fixture::unidade(unidade);
  Executa(QStringLiteral("INSERT INTO korva_mat.conversao_unidade (codigo_material, codigo_unidade_medida, fator_conversao) "
                         "VALUES (%1, %2, %3)")
              .arg(material)
              .arg(Texto(unidade), Numero(fator)));
}

void alteracao(const Alteracao& a) {
  const QDateTime quando = a.Quando.isValid() ? a.Quando : QDateTime(QDate(2024, 12, 10), QTime(10, 0));
  Executa(QStringLiteral("INSERT INTO korva.parametro_log (tabela, campo, chave, valor_anterior, valor_novo, data, usuario) "
                         "VALUES (%1, %2, %3, %4, %5, %6, %7)")
              .arg(Texto(a.Tabela), Texto(a.Campo), Texto(a.Chave), Texto(a.Anterior), Texto(a.Novo), Momento(quando),
                   Texto(a.Usuario)));
}

void natureza(int cfop, const QString& descricao) {
  Executa(QStringLiteral("INSERT INTO korva_mat.natureza_operacao (cfop, descricao) VALUES (%1, %2) "
                         "ON CONFLICT (cfop) DO UPDATE SET descricao = EXCLUDED.descricao")
              .arg(cfop)
              .arg(Texto(descricao)));
}

// ---- Notes -----------------------------------------------------------------------------------------

int nota(const Nota& n) {
  const int id = Id(n.Id, QStringLiteral("korva_nfe.nota_fiscal"), QStringLiteral("id_nota_fiscal"),
                    QStringLiteral("korva_nfe.sq_nota_fiscal"));
  const QDate entradaSaida = n.EntradaSaida.isValid() ? n.EntradaSaida : n.Emissao;
  const int propria = n.EmissaoPropria >= 0 ? n.EmissaoPropria : (n.Entrada ? 0 : 1);
  double total = 0;
  for (const ItemNota& i : n.Itens) total += i.Contabil >= 0 ? i.Contabil : i.Valor + i.Ipi + i.IcmsSt;
  if (n.Total >= 0) total = n.Total;

  // Columns of the note, then those of its participant, the same in both tables.
  QStringList colunas{QStringLiteral("id_nota_fiscal"), QStringLiteral("codigo_empresa"), QStringLiteral("registro_efd"),
                      QStringLiteral("modelo"), QStringLiteral("cod_sit"), QStringLiteral("situacao_nfe"),
                      QStringLiteral("emissao_propria"), QStringLiteral("especie"), QStringLiteral("serie"),
                      QStringLiteral("documento"), QStringLiteral("chave_nfe"), QStringLiteral("data_emissao"),
                      QStringLiteral("data_saida_entrada"), QStringLiteral("origem"), QStringLiteral("categoria"),
                      QStringLiteral("uf_empresa"), QStringLiteral("valor_total_nota"), QStringLiteral("observacoes"),
                      QStringLiteral("consumidor_final"), QStringLiteral("simples_nacional"),
                      QStringLiteral("modalidade_frete"), QStringLiteral("tipo_ligacao"),
                      QStringLiteral("codigo_grupo_tensao"), QStringLiteral("id_entidade"), QStringLiteral("cnpj_cpf"),
                      QStringLiteral("ie"), QStringLiteral("razao_social"), QStringLiteral("uf"),
                      QStringLiteral("tipo_pessoa"), QStringLiteral("codigo_municipio")};
  QStringList valores{QString::number(id), QString::number(n.Empresa), Texto(n.Registro), Texto(n.Modelo),
                      Texto(n.CodSit), Texto(n.Situacao), QString::number(propria), Texto(n.Especie), Texto(n.Serie),
                      Texto(n.Documento.isEmpty() ? QString::number(id) : n.Documento), Texto(n.ChaveNfe),
                      Data(n.Emissao), Data(entradaSaida), Texto(n.Origem), Texto(n.NomeCategoria),
                      QStringLiteral("(SELECT uf FROM korva_fis.empresa WHERE codigo_empresa = %1)").arg(n.Empresa),
                      Numero(total), Texto(n.Observacoes), QString::number(n.ConsumidorFinal),
                      QString::number(n.SimplesNacional), QString::number(n.ModalidadeFrete), Chave(n.TipoLigacao),
                      Chave(n.GrupoTensao), Chave(n.Entidade), QStringLiteral("coalesce(%1, e.cgc)").arg(Texto(n.CnpjCpf)),
                      QStringLiteral("coalesce(%1, e.rg_inscricao)").arg(Texto(n.Ie)),
                      QStringLiteral("coalesce(%1, e.nome)").arg(Texto(n.Razao)),
                      QStringLiteral("coalesce(%1, e.uf)").arg(Texto(n.Uf)),
                      QStringLiteral("coalesce(%1, e.tipo_pessoa)").arg(Texto(n.TipoPessoa)),
                      QStringLiteral("coalesce(%1, e.codigo_municipio)").arg(Texto(n.Municipio))};
  if (n.Entrada) {
    colunas << QStringLiteral("id_categoria_nota_entrada") << QStringLiteral("id_propriedade_rural")
            << QStringLiteral("codigo_municipio_origem") << QStringLiteral("codigo_municipio_destino");
    valores << Chave(n.Categoria) << Chave(n.Propriedade) << Texto(n.MunicipioOrigem) << Texto(n.MunicipioDestino);
  } else {
    colunas << QStringLiteral("id_categoria_pedido") << QStringLiteral("id_pdv") << QStringLiteral("codigo_cliente");
    valores << Chave(n.Categoria) << Chave(n.Pdv)
            << (n.Cliente >= 0 ? Chave(n.Cliente) : QStringLiteral("c.codigo_cliente"));
  }

  const QString tabela = n.Entrada ? QStringLiteral("korva_fis.v_nota_entrada_icms")
                                   : QStringLiteral("korva_fis.v_nota_saida_icms");
  QString sql;
  int numero = 0;
  for (const ItemNota& i : n.Itens) {
    ++numero;
    const double base = i.Base >= 0 ? i.Base : i.Valor;
    const double icms = i.Icms >= 0 ? i.Icms : Arredonda(base * i.Aliquota / 100.0);
    const double contabil = i.Contabil >= 0 ? i.Contabil : i.Valor + i.Ipi + i.IcmsSt;
    const QString unitario = i.Unitario >= 0 ? Numero(i.Unitario)
                                             : (i.Quantidade != 0 ? Numero(i.Valor / i.Quantidade) : QStringLiteral("0"));
    QStringList c = colunas;
    QStringList v = valores;
    c << QStringLiteral("numero_item") << QStringLiteral("codigo_produto") << QStringLiteral("codigo_material")
      << QStringLiteral("descricao") << QStringLiteral("ncm") << QStringLiteral("quantidade") << QStringLiteral("unidade")
      << QStringLiteral("valor_unitario") << QStringLiteral("valor_total_produtos") << QStringLiteral("valor_contabil")
      << QStringLiteral("cfop") << QStringLiteral("cst_icms") << QStringLiteral("base_calculo_icms")
      << QStringLiteral("aliquota_icms") << QStringLiteral("valor_icms") << QStringLiteral("valor_icms_isentas")
      << QStringLiteral("valor_icms_outras") << QStringLiteral("base_calculo_ipi") << QStringLiteral("aliquota_ipi")
      << QStringLiteral("vlr_ipi_item") << QStringLiteral("base_calculo_icms_st") << QStringLiteral("aliquota_icms_st")
      << QStringLiteral("valor_icms_st") << QStringLiteral("vlr_icms_inter_uf_destino_tot")
      << QStringLiteral("vlr_combate_pobreza_tot") << QStringLiteral("cst_pis") << QStringLiteral("cst_cofins")
      << QStringLiteral("gtin") << QStringLiteral("cod_cta_item") << QStringLiteral("geraregistroitem")
      << QStringLiteral("base_calculo_pis") << QStringLiteral("aliquota_pis") << QStringLiteral("valor_pis")
      << QStringLiteral("base_calculo_cofins") << QStringLiteral("aliquota_cofins") << QStringLiteral("valor_cofins")
      << QStringLiteral("base_calculo_issqn") << QStringLiteral("aliquota_issqn") << QStringLiteral("valor_issqn")
      << QStringLiteral("base_desoneracao_icms") << QStringLiteral("valor_desoneracao_icms")
      << QStringLiteral("cod_ajuste_icms_desonerado") << QStringLiteral("base_credito_presumido")
      << QStringLiteral("aliquota_credito_presumido") << QStringLiteral("valor_credito_presumido")
      << QStringLiteral("cod_ajuste_credito_presumido") << QStringLiteral("aliq_icms_interna_uf_destino")
      << QStringLiteral("valor_frete") << QStringLiteral("valor_desconto");
    // Outputs name the product, entries the material; each takes what it lacks from the other.
    const QString material = i.Material > 0 ? QString::number(i.Material) : QStringLiteral("p.codigo_material");
    v << QString::number(numero) << Texto(i.Produto) << material
      << QStringLiteral("coalesce(%1, p.descricao, m.nome)").arg(Texto(i.Descricao))
      << QStringLiteral("coalesce(%1, p.classificacao_fiscal, m.classificacao_fiscal)").arg(Texto(i.Ncm))
      << Numero(i.Quantidade)
      << QStringLiteral("coalesce(%1, p.codigo_unidade_medida, m.codigo_unidade_medida, 'UN')").arg(Texto(i.Unidade))
      << unitario << Numero(i.Valor) << Numero(contabil) << QString::number(i.Cfop) << QString::number(i.Cst)
      << Numero(base) << Numero(i.Aliquota) << Numero(icms) << Numero(i.Isentas) << Numero(i.Outras)
      << Numero(i.AliquotaIpi > 0 ? i.Valor : 0) << Numero(i.AliquotaIpi) << Numero(i.Ipi) << Numero(i.BaseSt)
      << Numero(i.AliquotaSt) << Numero(i.IcmsSt) << Numero(n.Entrada ? 0 : i.DifalDestino)
      << Numero(n.Entrada ? 0 : i.Fcp) << Texto(i.CstPis) << Texto(i.CstCofins)
      << QStringLiteral("coalesce(%1, p.codigo_barras)").arg(Texto(i.Gtin)) << Texto(i.Conta)
      << QString::number(i.GeraRegistroItem) << Numero(i.BasePis) << Numero(i.AliquotaPis) << Numero(i.Pis)
      << Numero(i.BaseCofins) << Numero(i.AliquotaCofins) << Numero(i.Cofins) << Numero(i.BaseIssqn)
      << Numero(i.AliquotaIssqn) << Numero(i.Issqn) << Numero(i.BaseDesoneracao) << Numero(i.Desoneracao)
      << Texto(i.CodigoDesoneracao) << Numero(i.BaseCreditoPresumido) << Numero(i.AliquotaCreditoPresumido)
      << Numero(i.CreditoPresumido) << Texto(i.CodigoCreditoPresumido) << Numero(i.InterestadualDestino)
      << Numero(i.Frete) << Numero(i.Desconto);
    if (n.Entrada) {
      c << QStringLiteral("aliq_desoneracao_icms") << QStringLiteral("valor_reducao_base_calculo")
        << QStringLiteral("valor_icms_inter_uf_rem") << QStringLiteral("importacao")
        << QStringLiteral("tipo_documento_importacao") << QStringLiteral("numero_documento_importacao");
      v << Numero(i.AliquotaDesoneracao) << Numero(i.Reducao) << Numero(i.IcmsRemetente)
        << QString::number(i.Importacao >= 0 ? 1 : 0) << QString::number(std::max(0, i.Importacao))
        << Texto(i.DocumentoImportacao);
    } else {
      c << QStringLiteral("aliquota_desoneracao_icms") << QStringLiteral("valor_reducao")
        << QStringLiteral("vr_icms_inter_uf_rem_tot") << QStringLiteral("valor_fundersul");
      v << Numero(i.AliquotaDesoneracao) << Numero(i.Reducao) << Numero(i.IcmsRemetente) << Numero(i.Fundersul);
    }
    if (n.Entrada) {
      c << QStringLiteral("codigo_bem_inicial") << QStringLiteral("id_categoria_bem")
        << QStringLiteral("diferencial_aliquota_icms") << QStringLiteral("valor_icms_diferencial")
        << QStringLiteral("cod_ajuste_difal");
      v << Texto(i.CodigoBem) << Chave(i.CategoriaBem) << Numero(i.DiferencialAliquota) << Numero(i.ValorDiferencial)
        << Texto(i.CodigoAjusteDifal);
    } else {
      c << QStringLiteral("tipo_item") << QStringLiteral("sub_operacao");
      v << Texto(i.TipoItem) << Texto(i.SubOperacao);
    }
    sql += QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM (SELECT 1) x "
                          "LEFT JOIN korva_ven.entidade e ON e.id_entidade = %4 "
                          "LEFT JOIN korva_fin.cliente c ON c.id_entidade = e.id_entidade "
                          "LEFT JOIN korva_ven.produto p ON p.codigo_produto = %5 "
                          "LEFT JOIN korva_mat.material m ON m.codigo_material = coalesce(%6, p.codigo_material);")
               .arg(tabela, c.join(QStringLiteral(", ")), v.join(QStringLiteral(", ")), Chave(n.Entidade),
                    Texto(i.Produto), Chave(i.Material));
  }
  if (!sql.isEmpty()) Executa(sql);
  return id;
}

int ajusteNota(const AjusteNota& a) {
  return Executa(QStringLiteral("INSERT INTO korva_nfe.nota_fiscal_ajuste (id_nota_fiscal, tipo_nota, tipo_ajuste, cod_ajuste, "
                                "decricao, aliquota_icms, base_calculo_icms, valor_icms, outros_valores, "
                                "id_observacao_livro) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10) "
                                "RETURNING id_nota_fiscal_ajuste")
                     .arg(a.Nota)
                     .arg(Texto(a.TipoNota), Texto(a.Tipo), Texto(a.Codigo), Texto(a.Descricao), Numero(a.Aliquota),
                          Numero(a.Base), Numero(a.Icms), Numero(a.Outros), Chave(a.Observacao)))
      .toInt();
}

void titulo(const Titulo& t) {
  const QString documento = Texto(t.Documento.isEmpty() ? QString::number(t.Nota) : t.Documento);
  if (t.Entrada)
    Executa(QStringLiteral("INSERT INTO korva_fin.titulo_pagar (id_titulo_pagar, codigo_empresa, id_nota_fiscal, especie, "
                           "documento, parcela, data_vencimento, valor) SELECT %1, %2, %3, %4, %5, %6, %7, %8")
                .arg(Proxima(QStringLiteral("korva_fin.titulo_pagar"), QStringLiteral("id_titulo_pagar")))
                .arg(t.Empresa)
                .arg(t.Nota)
                .arg(Texto(t.Especie), documento)
                .arg(t.Parcela)
                .arg(Data(t.Vencimento), Numero(t.Valor)));
  else
    Executa(QStringLiteral("INSERT INTO korva_fin.titulo_receber (id_titulo_receber, codigo_empresa, id_nota_fiscal, especie, "
                           "documento, parcela, data_vencimento, valor) SELECT %1, %2, %3, %4, %5, %6, %7, %8")
                .arg(Proxima(QStringLiteral("korva_fin.titulo_receber"), QStringLiteral("id_titulo_receber")))
                .arg(t.Empresa)
                .arg(t.Nota)
                .arg(Texto(t.Especie), documento)
                .arg(t.Parcela)
                .arg(Data(t.Vencimento), Numero(t.Valor)));
}

void transporte(int nota, int transportador, const QString& placa, const QString& uf, int volumes, double pesoBruto,
                double pesoLiquido) {
  Executa(QStringLiteral("INSERT INTO korva_nfe.nota_fiscal_transporte (id_nota_fiscal, id_transportador, placa, uf_placa, "
                         "quantidade_volumes, peso_bruto, peso_liquido) VALUES (%1, %2, %3, %4, %5, %6, %7)")
              .arg(nota)
              .arg(transportador)
              .arg(Texto(placa), Texto(uf))
              .arg(volumes)
              .arg(Numero(pesoBruto), Numero(pesoLiquido)));
}

void devolucao(int nota, int devolvida) {
  Executa(QStringLiteral("INSERT INTO korva_nfe.nota_fiscal_devolucao (id_nota_fiscal, id_nota_fiscal_devolvida) "
                         "VALUES (%1, %2)")
              .arg(nota)
              .arg(devolvida));
}

void referencia(int nota, const QString& modelo, const QString& numero, const QDate& data, int pdv, const QString& chave) {
  Executa(QStringLiteral("INSERT INTO korva_nfe.nota_fiscal_referencia (id_nota_fiscal_referencia, id_nota_fiscal, modelo, "
                         "id_pdv, numero, data_emissao, chave) SELECT %1, %2, %3, %4, %5, %6, %7")
              .arg(Proxima(QStringLiteral("korva_nfe.nota_fiscal_referencia"), QStringLiteral("id_nota_fiscal_referencia")))
              .arg(nota)
              .arg(Texto(modelo), Chave(pdv), Texto(numero), Data(data), Texto(chave)));
}

void impostoNota(int nota, int tipo, double base, double valor, double servico) {
  Executa(QStringLiteral("INSERT INTO korva_nfe.nota_fiscal_imposto (id_nota_fiscal, tipo_imposto, base_calculo, valor, "
                         "valor_servico) VALUES (%1, %2, %3, %4, %5)")
              .arg(nota)
              .arg(tipo)
              .arg(Numero(base), Numero(valor), Numero(servico)));
}

int observacaoLivro(int nota, const QString& texto) {
  return Executa(QStringLiteral("INSERT INTO korva_fis.observacao_livro (id_nota_fiscal, observacao) VALUES (%1, %2) "
                                "RETURNING id_observacao_livro")
                     .arg(nota)
                     .arg(Texto(texto)))
      .toInt();
}

// ---- Ledger accounts, assets and cost objects -------------------------------------------------------

int conta(const Conta& c) {
  return Executa(QStringLiteral("INSERT INTO korva_fis.conta_contabil (codigo_empresa, classificacao, conta, descricao, "
                                "data_cadastro, grupo_conta) VALUES (%1, %2, %3, %4, %5, %6) "
                                "ON CONFLICT (codigo_empresa, classificacao) DO NOTHING;"
                                "SELECT codigo_conta_contabil FROM korva_fis.conta_contabil "
                                "WHERE codigo_empresa = %1 AND classificacao = %2")
                     .arg(c.Empresa)
                     .arg(Texto(c.Classificacao),
                          Texto(c.Numero.isEmpty() ? Digitos(c.Classificacao) : c.Numero),
                          Texto(c.Descricao.isEmpty() ? QStringLiteral("Conta %1").arg(c.Classificacao) : c.Descricao),
                          Data(c.Cadastro), Texto(c.Grupo)))
      .toInt();
}

int objetoCusto(const QString& codigo, const QString& descricao, int ativo, int empresa) {
  const QString existente =
      Executa(QStringLiteral("SELECT id_objeto_custo FROM korva_ger.objeto_custo WHERE codigo = %1").arg(Texto(codigo)));
  if (!existente.isEmpty()) return existente.toInt();
  const int id = Id(0, QStringLiteral("korva_ger.objeto_custo"), QStringLiteral("id_objeto_custo"));
  Executa(QStringLiteral("INSERT INTO korva_ger.objeto_custo (id_objeto_custo, codigo_empresa, codigo, descricao, ativo, "
                         "data_cadastro) VALUES (%1, %2, %3, %4, %5, '2020-01-02')")
              .arg(id)
              .arg(empresa)
              .arg(Texto(codigo), Texto(descricao.isEmpty() ? QStringLiteral("Centro de custo %1").arg(codigo) : descricao))
              .arg(ativo));
  return id;
}

int categoriaBem(const QString& descricao, int contaAquisicao) {
  const int id = Id(0, QStringLiteral("korva_fis.categoria"), QStringLiteral("id_categoria"));
  Executa(QStringLiteral("INSERT INTO korva_fis.categoria (id_categoria, descricao, codigo_conta_contabil_aquisicao) "
                         "VALUES (%1, %2, %3)")
              .arg(id)
              .arg(Texto(descricao), Chave(contaAquisicao)));
  return id;
}

int ativo(const Ativo& a) {
  int categoria = a.Categoria;
  if (categoria <= 0) {
    const int conta = fixture::conta({.Empresa = a.Empresa, .Classificacao = a.Conta});
    const QString descricao = QStringLiteral("Máquinas e equipamentos");
    const QString existente = Executa(QStringLiteral("SELECT id_categoria FROM korva_fis.categoria WHERE descricao = %1 "
                                                     "AND codigo_conta_contabil_aquisicao = %2 ORDER BY 1 LIMIT 1")
                                          .arg(Texto(descricao))
                                          .arg(conta));
    categoria = existente.isEmpty() ? categoriaBem(descricao, conta) : existente.toInt();
  }
  const int objeto = a.ObjetoCusto.isEmpty() ? 0 : objetoCusto(a.ObjetoCusto, QString(), 1, a.Empresa);
  const int id = Id(a.Id, QStringLiteral("korva_fis.bem"), QStringLiteral("id_bem"));
  QString sql = QStringLiteral("INSERT INTO korva_fis.bem (id_bem, codigo_empresa, codigo_bem, descricao, id_categoria, "
                               "id_bem_principal, data_aquisicao, data_baixa, valor_original_ciap, valor_base_ciap, "
                               "sequencial_item_entrada, id_objeto_custo, localizacao, vida_util) VALUES (%1, %2, %3, %4, "
                               "%5, %6, %7, %8, %9, %10, %11, %12, %13, %14);")
                    .arg(id)
                    .arg(a.Empresa)
                    .arg(Texto(a.Codigo.isEmpty() ? QStringLiteral("BEM-%1").arg(id) : a.Codigo),
                         Texto(a.Descricao.isEmpty() ? QStringLiteral("Bem %1").arg(id) : a.Descricao))
                    .arg(categoria)
                    .arg(Chave(a.Principal), Data(a.Aquisicao), Data(a.Baixa), Numero(a.Icms), Numero(a.Base),
                         Chave(a.ItemEntrada), Chave(objeto), Texto(a.Localizacao))
                    .arg(a.VidaUtil);
  if (a.PrimeiraParcela.isValid() && a.Parcelas > 0) {
    const double parcela = a.ValorParcela >= 0 ? a.ValorParcela : Arredonda(a.Icms / 48.0);
    sql += QStringLiteral("INSERT INTO korva_fis.conta_corrente_ciap (id_bem, numero_parcela, valor, data_referencia, ativo) "
                          "SELECT %1, n, %2, (%3::date + make_interval(months => n - 1))::date, 1 "
                          "FROM generate_series(1, %4) n;")
               .arg(id)
               .arg(Numero(parcela), Data(QDate(a.PrimeiraParcela.year(), a.PrimeiraParcela.month(), 1)))
               .arg(a.Parcelas);
  }
  Executa(sql);
  return id;
}

// ---- Stock and the saved inventory ------------------------------------------------------------------

int almoxarifado(int empresa, int terceiros, int entidade, const QString& descricao) {
  const int id = Id(0, QStringLiteral("korva_mat.almoxarifado"), QStringLiteral("id_almoxarifado"));
  Executa(QStringLiteral("INSERT INTO korva_mat.almoxarifado (id_almoxarifado, codigo_empresa, codigo_almoxarifado, "
                         "descricao, terceiros, id_entidade_relacionada) VALUES (%1, %2, %3, %4, %5, %6)")
              .arg(id)
              .arg(empresa)
              .arg(Texto(QStringLiteral("%1").arg(id, 2, 10, QLatin1Char('0'))),
                   Texto(descricao.isEmpty() ? QStringLiteral("Almoxarifado %1").arg(id) : descricao))
              .arg(terceiros)
              .arg(Chave(entidade)));
  return id;
}

void estoque(int material, int almoxarifado, const QDate& data, double quantidade, double custoMedio) {
  Executa(QStringLiteral("INSERT INTO korva_mat.estoque (codigo_material, id_almoxarifado, data, quantidade, custo_medio) "
                         "VALUES (%1, %2, %3, %4, %5)")
              .arg(material)
              .arg(almoxarifado)
              .arg(Data(data), Numero(quantidade), Numero(custoMedio)));
}

int itemInventario(const ItemInventario& i) {
  const int id = Id(0, QStringLiteral("korva_fis.inventario_efd"), QStringLiteral("id_inventario_efd"),
                    QStringLiteral("korva_fis.sq_inventario_efd"));
  const double valor = i.Valor >= 0 ? i.Valor : Arredonda(i.Quantidade * i.Unitario);
  Executa(QStringLiteral("INSERT INTO korva_fis.inventario_efd (id_inventario_efd, empresa, data_inicial, data_final, "
                         "data_base, cod_item, descricao, unid, qtd, vl_unit, vl_item, ind_prop, cod_part, "
                         "codigo_almoxarifado) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14)")
              .arg(id)
              .arg(Texto(QString::number(i.Empresa)), Data(i.Inicio), Data(i.Fim), Data(i.Base.isValid() ? i.Base : i.Fim),
                   Texto(i.Item), Texto(i.Descricao), Texto(i.Unidade), Numero(i.Quantidade), Numero(i.Unitario))
              .arg(Numero(valor))
              .arg(i.Propriedade)
              .arg(Texto(i.Participante), Texto(i.Almoxarifado)));
  return id;
}

} // namespace fixture
