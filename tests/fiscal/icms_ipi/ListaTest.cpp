// The period list: the companies, the new period's dates and defaults, the refusals of the save, the
// delete of a period with its ledgers.
#include "Apuracao.h"

using namespace apuracao;

namespace {

class ListaTeste : public ApuracaoTeste {
protected:
  void SetUp() override {
    ApuracaoTeste::SetUp();
    fixture::empresa(Empresa{.CidadeCep = 0});
  }

  TField* Campo(const char* nome) const { return lista->MainTable->FieldByName(QLatin1String(nome)); }
  QDate Dia(const char* nome) const { return Campo(nome)->AsDateTime().date(); }
};

TEST_F(ListaTeste, NovoPeriodoPropoeOMesLivre) {
  struct Caso {
    const char* Nome;
    QList<QDate> Periodos;
    const char* Relogio;
    QDate Inicio, Fim;
  };
  const Caso casos[] = {
      {"sem períodos: o mês do relógio", {}, "2024-03-15 10:00:00", {2024, 3, 1}, {2024, 3, 31}},
      {"mês do relógio tomado: o mês depois do último, pulando o buraco",
       {{2024, 3, 1}, {2024, 5, 1}},
       "2024-03-15 10:00:00",
       {2024, 6, 1},
       {2024, 6, 30}},
      {"mês do relógio livre, apesar de períodos anteriores", {{2024, 1, 1}}, "2024-03-15 10:00:00", {2024, 3, 1},
       {2024, 3, 31}},
      {"depois de janeiro, fevereiro bissexto", {{2024, 1, 1}}, "2024-01-31 23:59:00", {2024, 2, 1}, {2024, 2, 29}},
  };
  int id = 100;
  AbreLista();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    korva::test::psql("DELETE FROM korva_fis.apuracao_icms");
    for (const QDate &d : c.Periodos)
      fixture::periodo(Periodo{.Id = ++id, .Inicio = d, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
    Relogio(QLatin1String(c.Relogio));
    lista->B_Localiza->Click();
    lista->MainTable->Append();
    EXPECT_EQ(Dia("DATA_INICIAL"), c.Inicio);
    EXPECT_EQ(Dia("DATA_FINAL"), c.Fim);
    EXPECT_EQ(Campo("TIPO")->AsString(), QStringLiteral("P"));
    EXPECT_EQ(Campo("CODIGO_EMPRESA")->AsInteger(), 1);
    EXPECT_GT(Campo("ID_APURACAO_ICMS")->AsInteger(), 0);
    EXPECT_EQ(Campo("VERSAO_EFD")->AsString(), QStringLiteral("018"));
    for (const char* zero : {"TOTAL_DEBITO", "TOTAL_CREDITO", "SALDO_DEVEDOR", "IMPOSTO_RECOLHER", "ATIVIDADE_PREPONDERANTE"})
      EXPECT_EQ(Campo(zero)->AsString(), QStringLiteral("0")) << zero;
    lista->MainTable->Cancel();
  }
}

TEST_F(ListaTeste, NovoPeriodoCopiaAUltimaApuracao) {
  korva::test::psql("UPDATE korva_fis.empresa SET gera_bloco_1400 = 1");
  CriaHistoricosPadrao();
  fixture::entidade({.Id = 100,
                     .Codigo = 100,
                     .Nome = QStringLiteral("Escritório Contábil Paulista Ltda"),
                     .Fornecedor = QStringLiteral("A")});
  fixture::periodo(Periodo{.Id = 1,
                           .Inicio = {2024, 3, 1},
                           .CrcContador = QStringLiteral("SP-1/O-1"),
                           .Escritorio = 100,
                           .Atividade = 2,
                           .Historico = 8,
                           .DevolucaoDebito = 0,
                           .DevolucaoCredito = 1});
  fixture::periodo(Periodo{.Id = 2,
                           .Inicio = {2024, 1, 1},
                           .CrcContador = QStringLiteral("antigo"),
                           .Atividade = 4,
                           .DevolucaoDebito = 1,
                           .DevolucaoCredito = 1});
  Relogio(QStringLiteral("2024-03-20 08:00:00"));
  AbreLista();
  lista->MainTable->Append();
  EXPECT_EQ(Dia("DATA_INICIAL"), QDate(2024, 4, 1));
  EXPECT_EQ(Campo("CRC_CONTADOR")->AsString(), QStringLiteral("SP-1/O-1"));
  EXPECT_EQ(Campo("NOME_CONTADOR")->AsString(), QStringLiteral("Maria Contadora da Silva"));
  EXPECT_EQ(Campo("ATIVIDADE_PREPONDERANTE")->AsInteger(), 2);
  EXPECT_EQ(Campo("ID_ENTIDADE_ESCRITORIO")->AsInteger(), 100);
  EXPECT_EQ(Campo("ID_HISTORICO_ICMS")->AsInteger(), 8);
  EXPECT_EQ(Campo("DESCRICAO_HISTORICO_ICMS")->AsString(), QStringLiteral("Devoluções de saídas com crédito outorgado"));
  EXPECT_EQ(Campo("DEVOLUCAO_SAIDA_DEBITO_E110")->AsInteger(), 0);
  EXPECT_EQ(Campo("DEVOLUCAO_SAIDA_CREDITO_E110")->AsInteger(), 1);
  EXPECT_EQ(Campo("GERA_BLOCO_1400")->AsInteger(), 1);
  EXPECT_EQ(Campo("GERA_BLOCO_K")->AsInteger(), 0);
  EXPECT_TRUE(Campo("EFD_CLAS_ESTAB_IND")->IsNull());
  lista->MainTable->Cancel();

  // An office of 0 and no history are not copied.
  korva::test::psql("UPDATE korva_fis.apuracao_icms SET id_entidade_escritorio = 0, id_historico_icms = 0 "
                    "WHERE id_apuracao_icms = 1");
  lista->MainTable->Append();
  EXPECT_TRUE(Campo("ID_ENTIDADE_ESCRITORIO")->IsNull());
  EXPECT_TRUE(Campo("ID_HISTORICO_ICMS")->IsNull());
  EXPECT_TRUE(Campo("DESCRICAO_HISTORICO_ICMS")->IsNull());
  lista->MainTable->Cancel();
}

// Every refusal of the save with its text and icon, and the rows that save.
TEST_F(ListaTeste, GravarValidaOPeriodo) {
  CriaHistoricosPadrao();
  fixture::entidade(
      {.Id = 100, .Codigo = 100, .Nome = QStringLiteral("Escritório Ativo"), .Fornecedor = QStringLiteral("A")});
  fixture::entidade(
      {.Id = 200, .Codigo = 200, .Nome = QStringLiteral("Escritório Inativo"), .Fornecedor = QStringLiteral("I")});
  fixture::entidade({.Id = 300, .Codigo = 300, .Nome = QStringLiteral("Cliente")});
  fixture::periodo(
      Periodo{.Id = 10, .Inicio = {2020, 5, 1}, .DevolucaoDebito = 0, .DevolucaoCredito = 1}); // layout 014
  fixture::periodo(
      Periodo{.Id = 11, .Inicio = {2021, 5, 1}, .DevolucaoDebito = 0, .DevolucaoCredito = 1}); // layout 015
  fixture::periodo(
      Periodo{.Id = 12, .Inicio = {2024, 5, 1}, .Historico = 8, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
  // A partial apuração the list does not show, in July.
  fixture::parcial(
      12,
      Periodo{.Id = 13, .Inicio = {2024, 7, 10}, .Fim = {2024, 7, 20}, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
  Relogio(QStringLiteral("2024-05-15 10:00:00"));
  AbreLista();

  struct Caso {
    const char* Nome;
    int Periodo;  // 0: a new period
    std::function<void(TDataSet*)> Prepara;
    QString Mensagem;  // empty: saves
    TMsgDlgType Tipo;
    QString Descricao = {};  // the history's description the save leaves, when not empty
  };
  auto campo = [](TDataSet* d, const char* nome) { return d->FieldByName(QLatin1String(nome)); };
  const QString debito = QStringLiteral("Atenção! O Histórico \"Outros créditos\" Não é do tipo \"Débito\".");
  const QString estorno = QStringLiteral("Atenção! O Histórico \"Estorno de débitos\" Não pode ser do tipo \"Estorno\".");
  const QList<Caso> casos = {
      {"novo no mês de outro período", 0,
       [&](TDataSet* d) {
         campo(d, "DATA_INICIAL")->SetAsDate({2024, 5, 1});
         campo(d, "DATA_FINAL")->SetAsDate({2024, 5, 31});
       },
       "Existem apurações no período informado, Verifique!", mtInformation},
      {"novo no mês de uma apuração parcial", 0,
       [&](TDataSet* d) {
         campo(d, "DATA_INICIAL")->SetAsDate({2024, 7, 1});
         campo(d, "DATA_FINAL")->SetAsDate({2024, 7, 31});
       },
       "Existem apurações no período informado, Verifique!", mtInformation},
      {"alterado para o mês de outro período", 11, [&](TDataSet* d) { campo(d, "DATA_INICIAL")->SetAsDate({2024, 5, 1}); },
       "Existem apurações no período informado, Verifique!", mtInformation},
      {"014 sem classificação", 10, [](TDataSet*) {},
       "A Classificação Estabecimento não foi informada. Por favor verifique!", mtInformation},
      {"014 com classificação", 10, [&](TDataSet* d) { campo(d, "EFD_CLAS_ESTAB_IND")->SetAsString("05"); }, {},
       mtInformation},
      {"015 sem classificação", 11, [](TDataSet*) {}, {}, mtInformation},
      {"escritório que não é fornecedor", 11, [&](TDataSet* d) { campo(d, "ID_ENTIDADE_ESCRITORIO")->SetAsInteger(300); },
       "Escritório de Contabilidade não cadastrado como fornecedor. Por favor verifique!", mtInformation},
      {"escritório de fornecedor inativo", 11,
       [&](TDataSet* d) { campo(d, "ID_ENTIDADE_ESCRITORIO")->SetAsInteger(200); },
       "Escritório de Contabilidade não cadastrado como fornecedor. Por favor verifique!", mtInformation},
      {"escritório de fornecedor ativo", 11, [&](TDataSet* d) { campo(d, "ID_ENTIDADE_ESCRITORIO")->SetAsInteger(100); },
       {}, mtInformation},
      {"sem CRC", 11, [&](TDataSet* d) { campo(d, "CRC_CONTADOR")->Clear(); },
       "É obrigatório informar o crc do contador! Verifique!", mtInformation},
      {"devoluções sem histórico", 12, [&](TDataSet* d) { campo(d, "ID_HISTORICO_ICMS")->Clear(); },
       "O Histórico da Devoluções de Saída deve ser informado.", mtWarning},
      {"histórico inexistente", 12, [&](TDataSet* d) { campo(d, "ID_HISTORICO_ICMS")->SetAsInteger(99); },
       "Código Histórico 99 inválido ou não cadastrado.", mtWarning},
      {"histórico de crédito", 12, [&](TDataSet* d) { campo(d, "ID_HISTORICO_ICMS")->SetAsInteger(3); }, debito, mtWarning},
      {"histórico de estorno", 12, [&](TDataSet* d) { campo(d, "ID_HISTORICO_ICMS")->SetAsInteger(4); }, estorno,
       mtWarning},
      {"histórico de débito", 12,
       [&](TDataSet* d) {
         campo(d, "ID_HISTORICO_ICMS")->SetAsInteger(8);
         campo(d, "DESCRICAO_HISTORICO_ICMS")->SetAsString("x");
       },
       {}, mtInformation, "Devoluções de saídas com crédito outorgado"},
      {"só uma das devoluções, sem histórico", 12,
       [&](TDataSet* d) {
         campo(d, "DEVOLUCAO_SAIDA_DEBITO_E110")->SetAsInteger(0);
         campo(d, "ID_HISTORICO_ICMS")->Clear();
       },
       {}, mtInformation},
  };
  TQuery* q = lista->MainTable;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    s->ClearMessages();
    if (c.Periodo == 0) {
      q->Append();
    } else {
      Vai(c.Periodo);
      q->Edit();
    }
    const TDataSetState estado = q->State();
    c.Prepara(q);
    if (c.Mensagem.isEmpty()) {
      EXPECT_NO_THROW(Detalhe()->Grava());
      EXPECT_EQ(q->State(), dsBrowse);
      EXPECT_TRUE(s->Messages().isEmpty()) << s->MessageTexts().join(" | ").toStdString();
      if (!c.Descricao.isEmpty()) {
        EXPECT_EQ(campo(q, "DESCRICAO_HISTORICO_ICMS")->AsString(), c.Descricao);
      }
    } else {
      EXPECT_THROW(Detalhe()->Grava(), EAbort);
      ASSERT_EQ(s->Messages().size(), 1);
      EXPECT_EQ(s->LastMessage().Text, c.Mensagem);
      EXPECT_EQ(s->LastMessage().Type, c.Tipo);
      EXPECT_EQ(s->LastMessage().Buttons, TMsgDlgButtons(mbOK));
      EXPECT_EQ(q->State(), estado);
      EXPECT_FALSE(db->InTransaction());
      q->Cancel();
    }
    lista->B_Localiza->Click();
  }
  // What the saves left.
  EXPECT_EQ(Executa("SELECT efd_clas_estab_ind FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 10"), "05");
  EXPECT_EQ(Executa("SELECT id_entidade_escritorio FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 11"), "100");
  EXPECT_EQ(Executa("SELECT ano || '/' || mes FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 11"), "2021/5");
  EXPECT_EQ(Executa("SELECT count(*) FROM korva_fis.apuracao_icms"), "4");
}

TEST_F(ListaTeste, ClassificacaoLimpaForaDaAtividadeIndustrial) {
  fixture::periodo(Periodo{.Id = 10,
                           .Inicio = {2020, 5, 1},
                           .Atividade = 2,
                           .Classificacao = QStringLiteral("05"),
                           .DevolucaoDebito = 0,
                           .DevolucaoCredito = 1});
  AbreLista();
  lista->MainTable->Edit();
  Detalhe()->Grava();
  EXPECT_EQ(Executa("SELECT coalesce(efd_clas_estab_ind, 'nula') FROM korva_fis.apuracao_icms"), "nula");
}

TEST_F(ListaTeste, ExcluiOPeriodoComSeusLivros) {
  fixture::periodo(Periodo{.Id = 20, .Inicio = {2024, 5, 1}, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
  fixture::periodo(Periodo{.Id = 21, .Inicio = {2024, 6, 1}, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
  fixture::livroIpi(20, 10);
  fixture::livroSt(20, QStringLiteral("MG"), 600, 5);
  fixture::livroIpi(21, 10);
  fixture::livroSt(21, QStringLiteral("MG"), 600, 5);
  AbreLista();
  auto conta = [](int id) {
    return Executa(
        QStringLiteral("SELECT (SELECT count(*) FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = %1) || '/' ||"
                       " (SELECT count(*) FROM korva_fis.apuracao_ipi WHERE id_apuracao_ipi = %1) || '/' ||"
                       " (SELECT count(*) FROM korva_fis.apuracao_ipi_item WHERE id_apuracao_ipi = %1) || '/' ||"
                       " (SELECT count(*) FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms = %1) || '/' ||"
                       " (SELECT count(*) FROM korva_fis.apuracao_icms_st_item WHERE id_apuracao_icms = %1)")
            .arg(id));
  };
  // No: nothing goes.
  Vai(20);
  s->Answer(mrNo);
  ClickControl(lista, QStringLiteral("B_Exclui"));
  EXPECT_EQ(s->LastMessage().Text, QStringLiteral("Deseja excluir registro?"));
  EXPECT_EQ(conta(20), QStringLiteral("1/1/1/1/1"));
  // Yes: the period and its IPI and ICMS-ST ledgers go; the other period keeps its own.
  Vai(20);
  s->Answer(mrYes);
  ClickControl(lista, QStringLiteral("B_Exclui"));
  EXPECT_EQ(conta(20), QStringLiteral("0/0/0/0/0"));
  EXPECT_EQ(conta(21), QStringLiteral("1/1/1/1/1"));
  EXPECT_FALSE(db->InTransaction());
  EXPECT_FALSE(lista->MainTable->UpdatesPending());
  EXPECT_EQ(lista->MainTable->RecordCount(), 1);
}

TEST_F(ListaTeste, ExcluiPeriodoFechadoERecusado) {
  fixture::periodo(
      Periodo{.Id = 20, .Inicio = {2024, 5, 1}, .Fechado = true, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
  fixture::livroIpi(20, 10);
  fixture::livroSt(20, QStringLiteral("MG"), 600, 5);
  AbreLista();
  s->Answer(mrYes);
  try {
    Detalhe()->ExcluiRegistro(lista->MainTable);
    ADD_FAILURE() << "a closed period must not be deleted";
  } catch (const EAbort&) {
    ADD_FAILURE() << "the refusal is a failure, not a silent abort";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Operação não permitida! \r O Regsitro de Apuração está fechado."));
  }
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(Executa("SELECT count(*) FROM korva_fis.apuracao_icms_st_item"), "1");
  EXPECT_EQ(Executa("SELECT count(*) FROM korva_fis.apuracao_icms"), "1");
  EXPECT_EQ(lista->MainTable->RecordCount(), 1);
  EXPECT_FALSE(lista->MainTable->UpdatesPending());
}

TEST_F(ListaTeste, ExcluirSemDireitoNaoApaga) {
  fixture::periodo(Periodo{.Id = 20, .Inicio = {2024, 5, 1}, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
  AbreLista();
  Restringe(false, false, true);
  EXPECT_THROW(Detalhe()->ExcluiRegistro(lista->MainTable), EAbort);
  EXPECT_EQ(s->LastMessage().Text, QStringLiteral("Usuário sem permissão para excluir registros!"));
  EXPECT_EQ(Executa("SELECT count(*) FROM korva_fis.apuracao_icms"), "1");
}

TEST_F(ListaTeste, EmpresasDoMesmoCnpjEInscricaoSaoUmaSo) {
  fixture::empresa(Empresa{.Codigo = 2, .Razao = QStringLiteral("Filial Korva"), .CidadeCep = 0});
  fixture::empresa(Empresa{.Codigo = 3,
                           .Razao = QStringLiteral("Outra Empresa"),
                           .Cgc = QStringLiteral("11222333000181"),
                           .Inscricao = QStringLiteral("110042490114"),
                           .CidadeCep = 0});
  fixture::periodo(
      Periodo{.Id = 30, .Empresa = 1, .Inicio = {2024, 4, 1}, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
  fixture::periodo(
      Periodo{.Id = 31, .Empresa = 1, .Inicio = {2024, 5, 1}, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
  fixture::periodo(
      Periodo{.Id = 32, .Empresa = 3, .Inicio = {2024, 5, 1}, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
  AbreLista();
  TQuery* e = lista->QryEmpresa;
  ASSERT_EQ(e->RecordCount(), 2);
  ASSERT_TRUE(e->Locate("CODIGO_EMPRESA", 1));
  EXPECT_EQ(e->FieldByName("QTDE_CGC")->AsInteger(), 2);
  EXPECT_EQ(e->FieldByName("LISTA_EMPRESA")->AsString(), QStringLiteral("1,2"));
  EXPECT_EQ(e->FieldByName("CGC_IE")->AsString(), QStringLiteral("47.318.295/0001-02 / 536.182.070.017"));
  EXPECT_EQ(e->FieldByName("RAZAO_SOCIAL")->AsString(),
            QStringLiteral("(CNPJ: 47.318.295/0001-02, IE: 536.182.070.017) Korva Demonstração Comércio Ltda"));

  // The list of the first company, newest first; choosing it again does not reopen the list.
  EXPECT_EQ(lista->cmbEmpresa->KeyValue().toInt(), 1);
  ASSERT_EQ(lista->MainTable->RecordCount(), 2);
  EXPECT_EQ(lista->MainTable->FieldByName("ID_APURACAO_ICMS")->AsInteger(), 31);
  lista->MainTable->Next();
  lista->cmbEmpresa->SetKeyValue(1);
  EXPECT_EQ(lista->MainTable->RecNo(), 2);
  // Another company shows its own periods.
  lista->cmbEmpresa->SetKeyValue(3);
  ASSERT_EQ(lista->MainTable->RecordCount(), 1);
  EXPECT_EQ(lista->MainTable->FieldByName("ID_APURACAO_ICMS")->AsInteger(), 32);
}

// The office's name comes from the entity whose id the period keeps.
TEST_F(ListaTeste, NomeDoEscritorioPeloIdDaEntidade) {
  fixture::entidade(
      {.Id = 100, .Codigo = 7, .Nome = QStringLiteral("Escritório de id 100"), .Fornecedor = QStringLiteral("A")});
  fixture::entidade({.Id = 7, .Codigo = 100, .Nome = QStringLiteral("Entidade de id 7")});
  fixture::periodo(
      Periodo{.Id = 40, .Inicio = {2024, 5, 1}, .Escritorio = 100, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
  AbreLista();
  EXPECT_EQ(lista->MainTable->FieldByName("NOME")->AsString(), QStringLiteral("Escritório de id 100"));
  EXPECT_EQ(Detalhe()->ObterNomeEntidade(100), QStringLiteral("Escritório de id 100"));
  EXPECT_EQ(Detalhe()->ObterNomeEntidade(555), QString());
}

}  // namespace
