// The accounting period list and ledger window in the test process: a new period's defaults, the
// overlap and delete refusals and the delete's cascade, closing and reopening with their texts and
// the read-only state, one column of each kind saved, and screenshots of both windows.
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <ostream>
#include <memory>
#include <optional>

#include "accounting/apuracao/SqlContabil.h"
#include "accounting/apuracao/U_ApuracaoContabil.h"
#include "accounting/apuracao/U_ApuracaoContabilDetalhe.h"
#include "frame/bases/C_PesquisaGlobal5.h"
#include "platform/db/Database.h"
#include "platform/db/UpdateSQL.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Conexao.h"
#include "support/FixturesContabil.h"
#include "support/TestEnv.h"

using namespace contabil;

inline void PrintTo(const QStringList& s, std::ostream* os) { *os << '[' << s.join(u'|').toStdString() << ']'; }

namespace {

class Janelas : public ::testing::Test {
protected:
  void SetUp() override {
    korva::test::psql("DELETE FROM korva_fis.lancamento_extemporaneo; DELETE FROM korva_fis.apuracao_contabil;"
                      "DELETE FROM korva_fis.item_lancamento_contabil; DELETE FROM korva_fis.lancamento_contabil;"
                      "DELETE FROM korva_fis.conta_contabil; DELETE FROM korva_fis.empresa;"
                      "DELETE FROM korva.usuario_restricao;");
    CriaEmpresa(1, QStringLiteral("Empresa Um"));
    CriaEmpresa(2, QStringLiteral("Empresa Dois"));
    s.emplace();
    db = abreConexao();
    db->Execute(QStringLiteral("SET korva.relogio_servidor = '2024-05-20 10:00:00'"));
    CriaPesquisaGlobal5(Application);
  }
  void TearDown() override {
    LiberaPesquisaGlobal5();
    Application->DestroyComponents();
    QCoreApplication::processEvents();
    if (db->InTransaction()) db->Rollback();
    db->Close();
    db.reset();
    s.reset();
  }

  TF_ApuracaoContabil* AbreLista() {
    Application->CreateForm(F_ApuracaoContabil);
    F_ApuracaoContabil->Show();
    return F_ApuracaoContabil;
  }
  void Vai(int id) { ASSERT_TRUE(F_ApuracaoContabil->MainTable->Locate(QStringLiteral("ID_APURACAO_CONTABIL"), id)); }
  // The ledger window on the current period, driven by `script` while it is shown.
  void Altera(const std::function<void(TF_ApuracaoContabilDetalhe*)>& script) {
    s->ExpectModal([script](TForm* w) { script(static_cast<TF_ApuracaoContabilDetalhe*>(w)); });
    F_ApuracaoContabilDetalhe->AlteraRegistro(F_ApuracaoContabil->MainTable);
  }
  void Novo(const std::function<void(TF_ApuracaoContabilDetalhe*)>& script) {
    s->ExpectModal([script](TForm* w) { script(static_cast<TF_ApuracaoContabilDetalhe*>(w)); });
    F_ApuracaoContabil->B_Novo->Click();
  }
  static QString Campo(const char* nome) {
    return F_ApuracaoContabil->MainTable->FieldByName(QLatin1String(nome))->AsString();
  }
  static void Guarda(QWidget* w, const QString& nome) {
    QCoreApplication::processEvents();
    const QPixmap p = w->grab();
    ASSERT_FALSE(p.isNull());
    EXPECT_TRUE(p.save(QDir(korva::test::outputDir()).filePath(nome))) << nome.toStdString();
  }

  std::unique_ptr<TDatabase> db;
  std::optional<ScriptedServices> s;
};

TEST_F(Janelas, EveryResourcePreparesAgainstTheSchema) {
  for (const QString& nome : SqlContabilRecursos()) {
    SCOPED_TRACE(nome.toStdString());
    for (QString comando : SqlContabil(nome).split(QStringLiteral(";\n"), Qt::SkipEmptyParts)) {
      if (comando.trimmed().isEmpty()) continue;
      comando.replace(QRegularExpression(QStringLiteral(":(OLD_)?[A-Za-z0-9_]+")), QStringLiteral("NULL"));
      EXPECT_NO_THROW(db->Execute(QStringLiteral("EXPLAIN ") + comando));
    }
  }
}

TEST_F(Janelas, TheListCreatesTheLedgerAndShowsTheCompaniesPeriodsNewestFirst) {
  CriaPeriodo({10, 1, {2020, 1, 1}, {2020, 12, 31}, true});
  CriaPeriodo({11, 1, {2021, 1, 1}, {2021, 12, 31}});
  CriaPeriodo({12, 2, {2021, 1, 1}, {2021, 12, 31}});
  EXPECT_FALSE(F_ApuracaoContabilDetalhe);
  TF_ApuracaoContabil* l = AbreLista();
  ASSERT_TRUE(F_ApuracaoContabilDetalhe) << "showing the list creates the ledger";
  EXPECT_EQ(F_ApuracaoContabilDetalhe->Owner(), Application);
  EXPECT_EQ(l->cmbEmpresa->Text(), "(01) Empresa Um");
  ASSERT_EQ(l->MainTable->RecordCount(), 2);
  EXPECT_EQ(Campo("ID_APURACAO_CONTABIL"), "11");
  EXPECT_EQ(Campo("VERSAO_ECD"), "9.00");
  EXPECT_EQ(Campo("VERSAO_ECF"), "0008");
  EXPECT_EQ(Campo("ESCRITURACAO_CONSOLIDADA"), "0");
  l->MainTable->Next();
  EXPECT_EQ(Campo("ID_APURACAO_CONTABIL"), "10");
  EXPECT_EQ(Campo("VERSAO_ECF"), "0007");
  Guarda(l, QStringLiteral("contabil_lista.png"));
  QPointer<TF_ApuracaoContabilDetalhe> detalhe = F_ApuracaoContabilDetalhe.data();
  l->Free();
  QCoreApplication::processEvents();
  EXPECT_FALSE(detalhe) << "destroying the list releases the ledger";
}

TEST_F(Janelas, ANewPeriodIsTheYearAfterTheLatestOrTheServersYear) {
  TF_ApuracaoContabil* l = AbreLista();
  Novo([](TF_ApuracaoContabilDetalhe* d) {
    EXPECT_EQ(d->dtpDataInicial->Text(), "01/01/2024") << "no period: the server's year";
    EXPECT_EQ(d->dtpDataFinal->Text(), "31/12/2024");
    EXPECT_EQ(d->txtVersaoECF->Caption(), "0011");
    d->B_Grava->Click();
  });
  EXPECT_EQ(Valor("SELECT count(*) FROM korva_fis.apuracao_contabil WHERE data_inicial = DATE '2024-01-01'"), "1");
  korva::test::psql("DELETE FROM korva_fis.apuracao_contabil");
  CriaPeriodo({20, 1, {2021, 7, 1}, {2022, 6, 30}});
  l->B_Localiza->Click();
  Novo([](TF_ApuracaoContabilDetalhe* d) {
    EXPECT_EQ(d->dtpDataInicial->Text(), "01/01/2023") << "the calendar year after the latest end";
    EXPECT_EQ(d->dtpDataFinal->Text(), "31/12/2023");
    EXPECT_EQ(F_ApuracaoContabil->MainTable->FieldByName(QStringLiteral("ECF_CONTADOR_NOME"))->AsString(),
              "Contador do período 20")
        << "the parameters carry over";
    EXPECT_TRUE(F_ApuracaoContabil->MainTable->FieldByName(QStringLiteral("DATA_FECHAMENTO"))->IsNull());
    d->B_Grava->Click();
  });
  EXPECT_EQ(Valor("SELECT string_agg(to_char(data_inicial, 'YYYY-MM-DD'), ',' ORDER BY 1) FROM korva_fis.apuracao_contabil"),
            "2021-07-01,2023-01-01");
}

TEST_F(Janelas, OverlapsAreRefused) {
  CriaPeriodo({30, 1, {2022, 1, 1}, {2022, 12, 31}});
  CriaPeriodo({31, 2, {2023, 1, 1}, {2023, 12, 31}});
  AbreLista();
  const struct {
    QDate inicio, fim;
    bool aceito;
  } casos[] = {{{2022, 12, 31}, {2023, 6, 30}, false}, {{2021, 6, 1}, {2022, 1, 1}, false},
               {{2021, 1, 1}, {2023, 1, 1}, false},    {{2023, 1, 1}, {2023, 12, 31}, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.inicio.toString(Qt::ISODate).toStdString());
    s->ClearMessages();
    Novo([&](TF_ApuracaoContabilDetalhe* d) {
      F_ApuracaoContabil->MainTable->FieldByName(QStringLiteral("DATA_INICIAL"))->SetAsDate(c.inicio);
      F_ApuracaoContabil->MainTable->FieldByName(QStringLiteral("DATA_FINAL"))->SetAsDate(c.fim);
      if (c.aceito) {
        d->B_Grava->Click();
      } else {
        EXPECT_THROW(d->B_Grava->Click(), EAbort);
        s->Answer(mrNo);  // the unsaved changes are dropped
        d->Close();
      }
    });
    if (c.aceito) {
      EXPECT_TRUE(s->MessageTexts().isEmpty());
    } else {
      EXPECT_EQ(s->MessageTexts().value(0), kMsgPeriodoSobreposto);
    }
  }
  EXPECT_EQ(Valor("SELECT count(*) FROM korva_fis.apuracao_contabil WHERE codigo_empresa = 1"), "2")
      << "another company's period does not overlap";
  s->ClearMessages();
  Vai(30);
  Altera([&](TF_ApuracaoContabilDetalhe* d) {
    F_ApuracaoContabil->MainTable->FieldByName(QStringLiteral("DATA_FINAL"))->SetAsDate(QDate(2022, 1, 1));
    F_ApuracaoContabil->MainTable->FieldByName(QStringLiteral("DATA_INICIAL"))->SetAsDate(QDate(2022, 6, 1));
    EXPECT_THROW(d->B_Grava->Click(), EAbort);
    s->Answer(mrNo);  // the unsaved changes are dropped
        d->Close();
  });
  EXPECT_EQ(s->MessageTexts().value(0), kMsgDatasInvertidas);
}

TEST_F(Janelas, AClosedPeriodIsNotDeletedAndAnOpenOneTakesItsRowsAlong) {
  CriaConta(1, 900, QStringLiteral("1"), 1);
  CriaLancamento(901, 1, 0, {2021, 11, 3}, {{900, 'D', 1}, {900, 'C', 1}});
  CriaLancamento(902, 1, 0, {2021, 11, 4}, {{900, 'D', 1}, {900, 'C', 1}});
  CriaPeriodo({40, 1, {2021, 1, 1}, {2021, 12, 31}, true});
  CriaPeriodo({41, 1, {2022, 1, 1}, {2022, 12, 31}});
  CriaFilhosPeriodo(40, 1, 901, 900);
  CriaFilhosPeriodo(41, 1, 902, 900);
  TF_ApuracaoContabil* l = AbreLista();
  const QString filhos = QStringLiteral(
      "SELECT (SELECT count(*) FROM korva_fis.lancamento_extemporaneo WHERE id_apuracao_contabil = %1) || ' ' ||"
      " (SELECT count(*) FROM korva_fis.ecd_empresa_consolidada WHERE id_apuracao_contabil = %1) ||"
      " (SELECT count(*) FROM korva_fis.ecd_conta_consolidada WHERE id_apuracao_contabil = %1) ||"
      " (SELECT count(*) FROM korva_fis.ecd_valor_eliminado WHERE id_apuracao_contabil = %1) || ' ' ||"
      " (SELECT count(*) FROM korva_fis.apuracao_lalur WHERE id_apuracao_contabil = %1) ||"
      " (SELECT count(*) FROM korva_fis.apuracao_lacs WHERE id_apuracao_contabil = %1) ||"
      " (SELECT count(*) FROM korva_fis.apuracao_lalur_contas_parteb WHERE id_apuracao_contabil = %1) ||"
      " (SELECT count(*) FROM korva_fis.apuracao_l210 WHERE id_apuracao_contabil = %1)");
  Vai(40);
  s->Answer(mrYes);
  EXPECT_THROW(l->B_Exclui->Click(), EAbort);
  EXPECT_EQ(s->MessageTexts().last(), kMsgExcluiFechada);
  EXPECT_EQ(Valor(filhos.arg(40)), "1 111 1111");
  EXPECT_EQ(Valor("SELECT count(*) FROM korva_fis.apuracao_contabil"), "2");

  Vai(41);
  s->Answer(mrYes);
  l->B_Exclui->Click();
  EXPECT_EQ(Valor("SELECT string_agg(id_apuracao_contabil::text, ',') FROM korva_fis.apuracao_contabil"), "40");
  EXPECT_EQ(Valor(filhos.arg(41)), "0 000 0000");
  EXPECT_EQ(Valor("SELECT count(*) FROM korva_fis.lancamento_contabil WHERE id_lancamento_contabil = 902"), "1")
      << "the entry itself stays";
  EXPECT_EQ(Valor(filhos.arg(40)), "1 111 1111") << "the other period keeps its rows";
}

TEST_F(Janelas, ClosingAndReopeningSetTheStampsAndTheReadOnlyState) {
  CriaPeriodo({50, 1, {2021, 1, 1}, {2021, 12, 31}});
  CriaPeriodo({51, 1, {2022, 1, 1}, {2022, 12, 31}});
  AbreLista();
  Vai(51);
  Altera([&](TF_ApuracaoContabilDetalhe* d) {
    EXPECT_EQ(d->btnReabrir->Caption(), "Fechar");
    EXPECT_TRUE(d->ControlesParametros.first()->Enabled());
    s->Answer(mrNo);
    d->btnReabrir->Click();
    EXPECT_EQ(s->LastMessage().Text, kMsgConfirmaFechamento);
    EXPECT_EQ(Valor("SELECT count(*) FROM korva_fis.apuracao_contabil WHERE data_fechamento IS NOT NULL"), "0")
        << "No keeps it open";
    s->Answer(mrYes);
    d->btnReabrir->Click();
    EXPECT_EQ(Valor("SELECT to_char(data_fechamento, 'DD/MM/YYYY HH24:MI') || ' ' || usuario_fechamento"
                    " FROM korva_fis.apuracao_contabil WHERE id_apuracao_contabil = 51"),
              "20/05/2024 10:00 " + korva::test::superUser());
    EXPECT_EQ(d->btnReabrir->Caption(), "Reabrir");
    EXPECT_EQ(d->DBTextDataFechamento->Caption(), "20/05/2024 10:00:00");
    for (TControl* c : d->ControlesParametros) EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    EXPECT_TRUE(d->dtpDataInicial->ReadOnly());
    EXPECT_FALSE(d->B_Grava->Enabled());
    EXPECT_TRUE(TF_ApuracaoContabil::ApuracaoFechada(51));
    Guarda(d, QStringLiteral("contabil_detalhe_fechado.png"));
    d->B_Sair->Click();
  });

  // Closing twice: another user closed the earlier period behind the window's back.
  Vai(50);
  Altera([&](TF_ApuracaoContabilDetalhe* d) {
    korva::test::psql("UPDATE korva_fis.apuracao_contabil SET data_fechamento = TIMESTAMP '2024-01-02 08:00:00',"
                      " usuario_fechamento = 'OUTRO' WHERE id_apuracao_contabil = 50");
    s->ClearMessages();
    s->Answer(mrYes);
    EXPECT_THROW(d->btnReabrir->Click(), EAbort);
    EXPECT_EQ(s->MessageTexts(), (QStringList{kMsgConfirmaFechamento, kMsgJaFechada}));
    EXPECT_EQ(Valor("SELECT usuario_fechamento FROM korva_fis.apuracao_contabil WHERE id_apuracao_contabil = 50"),
              "OUTRO");
    EXPECT_EQ(d->btnReabrir->Caption(), "Reabrir") << "the window follows the database";
    // Reopening while a later period is closed.
    s->ClearMessages();
    s->Answer(mrYes);
    EXPECT_THROW(d->btnReabrir->Click(), EAbort);
    EXPECT_EQ(s->MessageTexts(), (QStringList{kMsgConfirmaReabertura, kMsgPosteriorFechada}));
    EXPECT_TRUE(TF_ApuracaoContabil::ApuracaoFechada(50));
    d->B_Sair->Click();
  });

  // The later one reopens, then the earlier one, which becomes editable again.
  Vai(51);
  Altera([&](TF_ApuracaoContabilDetalhe* d) {
    s->Answer(mrYes);
    d->btnReabrir->Click();
    EXPECT_EQ(s->LastMessage().Text, kMsgConfirmaReabertura);
    EXPECT_EQ(Valor("SELECT coalesce(usuario_fechamento, 'aberto') FROM korva_fis.apuracao_contabil"
                    " WHERE id_apuracao_contabil = 51"),
              "aberto");
    EXPECT_EQ(d->btnReabrir->Caption(), "Fechar");
    for (TControl* c : d->ControlesParametros) EXPECT_TRUE(c->Enabled()) << c->Name().toStdString();
    d->B_Sair->Click();
  });
}

TEST_F(Janelas, AClosedPeriodRefusesASave) {
  CriaPeriodo({60, 1, {2022, 1, 1}, {2022, 12, 31}, true});
  AbreLista();
  Vai(60);
  Altera([&](TF_ApuracaoContabilDetalhe* d) {
    F_ApuracaoContabil->MainTable->FieldByName(QStringLiteral("ECF_CONTADOR_NOME"))->SetAsString(QStringLiteral("X"));
    EXPECT_FALSE(d->B_Grava->Enabled());
    EXPECT_THROW(d->Grava(), EAbort);
    s->Answer(mrNo);  // the unsaved changes are dropped
        d->Close();
  });
  EXPECT_TRUE(s->MessageTexts().contains(kMsgAlteraFechada));
  EXPECT_EQ(Valor("SELECT ecf_contador_nome FROM korva_fis.apuracao_contabil"), "Contador do período 60");
}

TEST_F(Janelas, AColumnOfEachKindIsSaved) {
  CriaPeriodo({70, 1, {2022, 1, 1}, {2022, 12, 31}});
  AbreLista();
  Vai(70);
  auto controle = [](TF_ApuracaoContabilDetalhe* d, const char* coluna) {
    QObject* o = d->findChild<QObject*>(QStringLiteral("par") + QLatin1String(coluna));
    EXPECT_TRUE(o) << coluna;
    return o;
  };
  Altera([&](TF_ApuracaoContabilDetalhe* d) {
    EXPECT_EQ(ParametrosContabeis().size(), size_t(d->ControlesParametros.size()));
    qobject_cast<TDBEdit*>(controle(d, "ECF_CONTADOR_CRC"))->SetText(QStringLiteral("SP-999/O-1"));
    qobject_cast<TDBEdit*>(controle(d, "ECF_FORMA_TRIBUTACAO"))->SetText(QStringLiteral("2"));
    qobject_cast<TDBDateEdit*>(controle(d, "ECF_CONTADOR_CRC_DATA"))->SetText(QStringLiteral("15/03/2027"));
    auto* simNao = qobject_cast<TDBCheckBox*>(controle(d, "ECF_IND_OP_EXT"));
    simNao->SetChecked(true);
    auto* marca = qobject_cast<TDBCheckBox*>(controle(d, "ESCRITURACAO_CONSOLIDADA"));
    marca->SetChecked(true);
    auto* opcoes = qobject_cast<TDBComboBox*>(controle(d, "ECF_FORMA_APURACAO"));
    opcoes->setCurrentIndex(opcoes->Items().indexOf(QStringLiteral("T")));
    emit opcoes->activated(opcoes->currentIndex());
    auto* qualificacao = qobject_cast<TDBLookupComboBox*>(controle(d, "ID_ECF_COD_QUALIFICACAO"));
    qualificacao->SelectIndex(qualificacao->findText(QStringLiteral("309 - Procurador")));
    d->B_Grava->Click();
  });
  EXPECT_TRUE(s->MessageTexts().isEmpty()) << s->MessageTexts().join(u'|').toStdString();
  EXPECT_EQ(Valor("SELECT concat_ws(' ', ecf_contador_crc, ecf_forma_tributacao, to_char(ecf_contador_crc_data, 'DD/MM/YYYY'),"
                  " ecf_ind_op_ext, escrituracao_consolidada, ecf_forma_apuracao, id_ecf_cod_qualificacao,"
                  " ecf_contador_cod_qualif) FROM korva_fis.apuracao_contabil"),
            "SP-999/O-1 2 15/03/2027 S 1 T 10 309");
}

// A ledger window opened on an open period while another user closes it, or changes its row: the
// window's save writes nothing (the period stays closed, the other change stays), and a save never
// writes the closing back, whatever the row holds of it.
TEST_F(Janelas, AStaleWindowsSaveNeitherReopensNorOverwrites) {
  const struct {
    const char* Nome;
    const char* Outro;      // the other user's change, "" none
    const char* Fechamento; // typed into the window's row, "" none
    bool Grava;
    const char* Depois;     // "<closing user or -> <ecf_contador_nome>" of the stored period
  } casos[] = {
      {"closed by another user", "data_fechamento = TIMESTAMP '2024-01-02 08:00:00', usuario_fechamento = 'OUTRO'", "",
       false, "OUTRO Contador do período 80"},
      {"its accountant changed by another user", "ecf_contador_nome = 'Outro Contador'", "", false,
       "- Outro Contador"},
      {"the closing in the row", "", "2024-01-02 08:00:00", true, "- X"},
      {"nothing else", "", "", true, "- X"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nome);
    korva::test::psql("DELETE FROM korva_fis.apuracao_contabil");
    CriaPeriodo({80, 1, {2022, 1, 1}, {2022, 12, 31}});
    if (!F_ApuracaoContabil) AbreLista();
    F_ApuracaoContabil->MainTable->Close();
    F_ApuracaoContabil->MainTable->Open();
    Vai(80);
    QString recusa;
    Altera([&](TF_ApuracaoContabilDetalhe* d) {
      if (*c.Outro)
        korva::test::psql(QStringLiteral("UPDATE korva_fis.apuracao_contabil SET %1 WHERE id_apuracao_contabil = 80")
                              .arg(QLatin1String(c.Outro)));
      TQuery* mt = F_ApuracaoContabil->MainTable;
      mt->FieldByName(QStringLiteral("ECF_CONTADOR_NOME"))->SetAsString(QStringLiteral("X"));
      if (*c.Fechamento) {
        mt->FieldByName(QStringLiteral("DATA_FECHAMENTO"))
            ->SetAsDateTime(QDateTime::fromString(QLatin1String(c.Fechamento), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        mt->FieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->SetAsString(QStringLiteral("JANELA"));
      }
      try {
        d->Grava();
      } catch (const Exception& e) {
        recusa = e.Message();
      }
      if (!c.Grava) s->Answer(mrNo);  // the refused changes are dropped
      d->Close();
    });
    EXPECT_EQ(recusa, c.Grava ? QString() : kRegistroAlteradoPorOutroUsuario);
    EXPECT_EQ(Valor("SELECT coalesce(usuario_fechamento, '-') || ' ' || ecf_contador_nome FROM korva_fis.apuracao_contabil"),
              QString::fromUtf8(c.Depois));
  }
}

// "Fechar" clicked with unsaved changes while another user closed the period: nothing of the window is
// saved, the user is told, and the window shows the closed period.
TEST_F(Janelas, AStaleClosingSavesNothingAndShowsTheClosedPeriod) {
  CriaPeriodo({81, 1, {2022, 1, 1}, {2022, 12, 31}});
  AbreLista();
  Vai(81);
  Altera([&](TF_ApuracaoContabilDetalhe* d) {
    EXPECT_EQ(d->btnReabrir->Caption(), "Fechar");
    F_ApuracaoContabil->MainTable->FieldByName(QStringLiteral("ECF_CONTADOR_NOME"))->SetAsString(QStringLiteral("X"));
    korva::test::psql("UPDATE korva_fis.apuracao_contabil SET data_fechamento = TIMESTAMP '2024-01-02 08:00:00',"
                      " usuario_fechamento = 'OUTRO' WHERE id_apuracao_contabil = 81");
    s->ClearMessages();
    s->Answer(mrYes);
    EXPECT_THROW(d->btnReabrir->Click(), EAbort);
    EXPECT_EQ(s->MessageTexts(), (QStringList{kMsgConfirmaFechamento, kMsgJaFechada}));
    EXPECT_EQ(d->btnReabrir->Caption(), "Reabrir");
    EXPECT_EQ(Campo("USUARIO_FECHAMENTO"), "OUTRO");
    EXPECT_FALSE(d->B_Grava->Enabled());
    d->B_Sair->Click();
  });
  EXPECT_EQ(Valor("SELECT usuario_fechamento || ' ' || ecf_contador_nome FROM korva_fis.apuracao_contabil"),
            QString::fromUtf8("OUTRO Contador do período 81"));
}

}  // namespace
