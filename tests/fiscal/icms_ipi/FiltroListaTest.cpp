// The criteria filter on the period list, whose query has its own WHERE, joins, computed columns and
// ordering: each kind of criterion finds its periods, newest first, and the company's parameter stays.
#include "Apuracao.h"
#include "frame/bases/C_FiltroGlobal2.h"

using namespace apuracao;

namespace {

class FiltroListaTeste : public ApuracaoTeste {
protected:
  void SetUp() override {
    ApuracaoTeste::SetUp();
    fixture::empresa(Empresa{.CidadeCep = 0});
    fixture::empresa(Empresa{.Codigo = 3,
                             .Razao = QStringLiteral("Outra Empresa"),
                             .Cgc = QStringLiteral("11222333000181"),
                             .Inscricao = QStringLiteral("110042490114"),
                             .CidadeCep = 0});
    fixture::entidade({.Id = 100,
                       .Codigo = 100,
                       .Nome = QStringLiteral("Escritório Contábil Paulista Ltda"),
                       .Fornecedor = QStringLiteral("A")});
    fixture::periodo(
        Periodo{.Id = 1, .Inicio = {2024, 1, 1}, .Fechado = true, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
    fixture::periodo(Periodo{.Id = 2,
                             .Inicio = {2024, 2, 1},
                             .CrcContador = QStringLiteral("SP-9"),
                             .Escritorio = 100,
                             .DevolucaoDebito = 1,
                             .DevolucaoCredito = 1});
    fixture::periodo(Periodo{.Id = 3, .Inicio = {2024, 3, 1}, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
    fixture::periodo(
        Periodo{.Id = 4, .Empresa = 3, .Inicio = {2024, 2, 1}, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
    // A partial apuração, which the list does not show.
    fixture::parcial(
        3,
        Periodo{.Id = 5, .Inicio = {2024, 3, 10}, .Fim = {2024, 3, 20}, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
    AbreLista();
  }

  // The filter of the list with these criteria (conector, campo, operador, valor1, valor2), answered OK.
  void Filtra(const QList<QStringList>& linhas) {
    s->ExpectModal([&](TForm* w) {
      auto* d = static_cast<TF_FiltroGlobal2*>(w);
      while (!d->Q_Criterio->IsEmpty()) d->Q_Criterio->Delete();
      for (const QStringList& l : linhas) {
        d->Q_Criterio->Append();
        d->Q_Criterio->FieldByName("CONECTOR")->SetAsString(l[0]);
        d->Q_Criterio->FieldByName("CAMPO")->SetAsString(l[1]);
        d->Q_Criterio->FieldByName("OPERADOR")->SetAsString(l[2]);
        d->Q_Criterio->FieldByName("VALOR1")->SetAsString(l.value(3));
        d->Q_Criterio->FieldByName("VALOR2")->SetAsString(l.value(4));
        d->Q_Criterio->Post();
      }
      ClickControl(w, "B_OK");
    });
    lista->B_FiltroClick(lista->B_Filtro);
  }

  QStringList Periodos() const {
    QStringList l;
    TQuery* q = lista->MainTable;
    for (q->First(); !q->Eof(); q->Next()) l << q->FieldByName("ID_APURACAO_ICMS")->AsString();
    return l;
  }
};

TEST_F(FiltroListaTeste, CadaTipoDeCriterio) {
  ASSERT_EQ(Periodos(), (QStringList{"3", "2", "1"}));
  struct Caso {
    const char* Nome;
    QList<QStringList> Criterios;
    QStringList Periodos;
  };
  const Caso casos[] = {
      {"número igual", {{"", "id_apuracao_icms", "IGUAL", "2"}}, {"2"}},
      {"números dentro", {{"", "ID_APURACAO_ICMS", "DENTRO", "1, 3"}}, {"3", "1"}},
      {"datas entre", {{"", "data_inicial", "ENTRE", "01/01/2024", "29/02/2024"}}, {"2", "1"}},
      {"data maior", {{"", "data_inicial", "MAIOR", "01/02/2024"}}, {"3"}},
      {"texto de outra tabela", {{"", "nome", "IGUAL", "Escritório Contábil Paulista Ltda"}}, {"2"}},
      {"coluna calculada", {{"", "versao_efd", "IGUAL", "018"}}, {"3", "2", "1"}},
      {"texto iniciado", {{"", "crc_contador", "INICIADO", "SP-9"}}, {"2"}},
      {"texto finalizado", {{"", "nome_contador", "FINALIZADO", "Silva"}}, {"3", "2", "1"}},
      {"nulo", {{"", "usuario_fechamento", "NULO"}}, {"3", "2"}},
      {"E e OU",
       {{"", "data_fechamento", "NULO"},
        {"E", "crc_contador", "CONTENDO", "123456"},
        {"OU", "id_apuracao_icms", "IGUAL", "1"}},
       {"3", "1"}},
      {"sem critérios", {}, {"3", "2", "1"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    s->ClearMessages();
    Filtra(c.Criterios);
    EXPECT_TRUE(s->Messages().isEmpty()) << s->MessageTexts().join(" | ").toStdString();
    EXPECT_EQ(Periodos(), c.Periodos);
    EXPECT_EQ(lista->Q_Criterio_Filtro2->RecordCount(), c.Criterios.size());
  }
}

TEST_F(FiltroListaTeste, OFiltroValeParaAEmpresaEscolhida) {
  Filtra({{"", "usuario_fechamento", "NULO"}});
  ASSERT_EQ(Periodos(), (QStringList{"3", "2"}));
  lista->cmbEmpresa->SetKeyValue(3);
  EXPECT_EQ(Periodos(), QStringList{"4"});
  lista->cmbEmpresa->SetKeyValue(1);
  EXPECT_EQ(Periodos(), (QStringList{"3", "2"}));

  // A refused criterion leaves the list as it was.
  const QString sql = lista->MainTable->SQL.Text();
  EXPECT_THROW(Filtra({{"", "data_inicial", "IGUAL", "32/01/2024"}}), EAbort);
  EXPECT_EQ(s->LastMessage().Text, QStringLiteral("Data Inválida!\nFormato válido : DD/MM/AAAA"));
  EXPECT_EQ(lista->MainTable->SQL.Text(), sql);
  EXPECT_EQ(Periodos(), (QStringList{"3", "2"}));
}

}  // namespace
