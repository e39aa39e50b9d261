// "&Apurar" of the ledger window: the order of the routines, the IPI row, the stamps, a closed period.
#include "Apuracao.h"

#include <QCoreApplication>

#include "frame/bases/C_PesquisaGlobal5.h"

using namespace apuracao;

namespace {

class ApurarTeste : public ApuracaoTeste {
protected:
  void SetUp() override {
    ApuracaoTeste::SetUp();
    fixture::empresa(Empresa{.CidadeCep = 0});
    CriaHistoricosPadrao();
    // The window's IPI row is logged with the routines, so its place in the order shows.
    korva::test::psql(
        "CREATE OR REPLACE FUNCTION korva_fis.tg_log_apuracao_ipi() RETURNS trigger LANGUAGE plpgsql AS $$ "
        "BEGIN CALL pkg_apuracao_icms.registra_chamada('korva_fis.apuracao_ipi', "
        "format('%s id_apuracao_ipi=%s', lower(TG_OP), NEW.id_apuracao_ipi)); RETURN NEW; END $$;"
        "DROP TRIGGER IF EXISTS tg_log_apuracao_ipi ON korva_fis.apuracao_ipi;"
        "CREATE TRIGGER tg_log_apuracao_ipi AFTER INSERT OR UPDATE ON korva_fis.apuracao_ipi "
        "FOR EACH ROW EXECUTE FUNCTION korva_fis.tg_log_apuracao_ipi();"
        "TRUNCATE korva_fis.log_chamada_apuracao");
  }

  static QString Chamadas() {
    return Executa("SELECT string_agg(rotina, ',' ORDER BY seq) FROM korva_fis.log_chamada_apuracao");
  }

  // The stamps and the mark of the stored row: "<user set> <time set> <incomplete>".
  static QString Carimbos(int id) {
    return Executa(
        QStringLiteral("SELECT (usuario_apuracao IS NOT NULL) || ' ' || (data_apuracao IS NOT NULL) || ' ' || "
                       "apuracao_incompleta FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = %1")
            .arg(id));
  }

  // As a user who starts the module again after losing the connection: new windows, a new connection.
  void Reconecta() {
    LiberaPesquisaGlobal5();
    Application->DestroyComponents();
    QCoreApplication::processEvents();
    lista = nullptr;
    db->Close();
    db->Open();
    CriaPesquisaGlobal5(Application);
    AbreLista();
  }
};

// The ICMS-ST routine of the test database runs `corpo` instead of its own while this lives.
class IcmsStSubstituido {
public:
  explicit IcmsStSubstituido(const QString& corpo) {
    korva::test::psql(QStringLiteral(
                          "ALTER PROCEDURE pkg_apuracao_icms_st.apurar_icms_st(numeric) RENAME TO apurar_icms_st_proprio;"
                          "CREATE PROCEDURE pkg_apuracao_icms_st.apurar_icms_st(p_id_apuracao_icms numeric) "
                          "LANGUAGE plpgsql AS $$ BEGIN %1 END $$;")
                          .arg(corpo));
  }
  ~IcmsStSubstituido() {
    korva::test::psql("DROP PROCEDURE pkg_apuracao_icms_st.apurar_icms_st(numeric);"
                      "ALTER PROCEDURE pkg_apuracao_icms_st.apurar_icms_st_proprio(numeric) RENAME TO apurar_icms_st;");
  }
};

TEST_F(ApurarTeste, ChamaAsRotinasNaOrdemFixaEGravaALinhaDoIPI) {
  fixture::periodo(Periodo{.Id = 70, .Inicio = {2024, 5, 1}, .DevolucaoDebito = 0, .DevolucaoCredito = 0});
  AbreLista();
  Vai(70);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    try {
      f->btnApurarClick(f->btnApurar);
    } catch (...) {
      ADD_FAILURE() << s->MessageTexts().join(" | ").toStdString();
    }
    EXPECT_TRUE(f->Lista()->MainTable->State() == dsEdit);
  });
  EXPECT_EQ(Chamadas(), QStringLiteral("pkg_apuracao_icms.apurar_feef,pkg_apuracao_icms.apurar_fundersul,"
                                       "pkg_apuracao_icms.apurar_fundeinfra,korva_fis.apuracao_ipi,"
                                       "pkg_apuracao_icms_st.apurar_icms_st,pkg_apuracao_difal.apurar_difal,"
                                       "pkg_apuracao_icms.gerar_apuracao_icms,pkg_inconsistencia_fiscal.ppl_inconsistencia_fiscal"));
  EXPECT_EQ(Executa("SELECT argumentos FROM korva_fis.log_chamada_apuracao "
                    "WHERE rotina = 'pkg_apuracao_icms.gerar_apuracao_icms'"),
            QStringLiteral("p_codigo_empresa=1, p_data_inicio=2024-05-01, p_data_final=2024-05-31, "
                           "p_id_apuracao_icms=70, p_id_apuracao_parcial=0, p_consolidar_empresa_cnpj=1"));
  EXPECT_EQ(Executa("SELECT argumentos FROM korva_fis.log_chamada_apuracao WHERE rotina = 'korva_fis.apuracao_ipi'"),
            QStringLiteral("insert id_apuracao_ipi=70"));
  EXPECT_EQ(Executa("SELECT ano || '/' || mes || ' ' || (usuario_apuracao IS NOT NULL) || ' ' || "
                    "(data_apuracao IS NOT NULL) FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 70"),
            QStringLiteral("2024/5 true true"));

  // A second apurar updates the same IPI row.
  korva::test::psql("TRUNCATE korva_fis.log_chamada_apuracao");
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) { f->btnApurarClick(f->btnApurar); });
  EXPECT_EQ(Executa("SELECT argumentos FROM korva_fis.log_chamada_apuracao WHERE rotina = 'korva_fis.apuracao_ipi'"),
            QStringLiteral("update id_apuracao_ipi=70"));
  EXPECT_EQ(Executa("SELECT count(*) FROM korva_fis.apuracao_ipi WHERE id_apuracao_ipi = 70"), QStringLiteral("1"));
}

TEST_F(ApurarTeste, FundersulSoAPartirDeMarcoDe2019) {
  fixture::periodo(Periodo{.Id = 71, .Inicio = {2019, 2, 1}, .DevolucaoDebito = 0, .DevolucaoCredito = 0});
  AbreLista();
  Vai(71);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) { f->btnApurarClick(f->btnApurar); });
  EXPECT_FALSE(Chamadas().contains(QStringLiteral("apurar_fundersul")));
  EXPECT_TRUE(Chamadas().startsWith(QStringLiteral("pkg_apuracao_icms.apurar_feef,pkg_apuracao_icms.apurar_fundeinfra,")));
}

TEST_F(ApurarTeste, PeriodoFechadoMostraOAvisoENaoCalcula) {
  fixture::periodo(
      Periodo{.Id = 72, .Inicio = {2024, 5, 1}, .Fechado = true, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
  AbreLista();
  Vai(72);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    s->ClearMessages();
    EXPECT_THROW(f->btnApurarClick(f->btnApurar), EAbort);
    EXPECT_EQ(s->LastMessage().Text,
              QStringLiteral("Atenção! Para Apurar o ICMS é necessario reabrir a Apuração! Por favor, verifique! "));
  });
  EXPECT_EQ(Chamadas(), QString());
  EXPECT_EQ(Executa("SELECT count(*) FROM korva_fis.apuracao_ipi WHERE id_apuracao_ipi = 72"), QStringLiteral("0"));
}

TEST_F(ApurarTeste, AvisoDosParametrosDoDifal) {
  fixture::periodo(Periodo{.Id = 73, .Inicio = {2024, 5, 1}, .DevolucaoDebito = 0, .DevolucaoCredito = 0});
  korva::test::psql("UPDATE korva_fis.empresa SET gerar_registro_c197 = 1 WHERE codigo_empresa = 1;"
                    "INSERT INTO korva_fis.v_nota_entrada_icms (id_nota_fiscal, codigo_empresa, data_saida_entrada, "
                    "diferencial_aliquota_icms, valor_icms_diferencial, cod_ajuste_difal) "
                    "VALUES (9, 1, '2024-05-12', 6, 60.129, 'SP70000001')");
  struct Caso {
    const char* Parametros;  // the book parameters row; empty: none
    QString Aviso;           // empty: no warning
  };
  const Caso casos[] = {
      {"", QStringLiteral("Código de Obrigação e Código Receita para o Difal não informados nos Parametros Livros "
                          "Fiscais! Por favor verifique!.")},
      {"0, '100-1'",
       QStringLiteral("Código de Obrigação para o Difal não informados nos Parametros Livros Fiscais! Por favor "
                      "verifique!.")},
      {"90, ''", QStringLiteral("Código Receita para o Difal não informados nos Parametros Livros Fiscais! Por "
                                "favor verifique!.")},
      {"90, '100-1'", QString()},
  };
  AbreLista();
  Vai(73);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.Parametros);
      korva::test::psql("DELETE FROM korva_fis.parametro_livros");
      if (*c.Parametros)
        korva::test::psql(QStringLiteral("INSERT INTO korva_fis.parametro_livros (codigo_empresa, "
                                         "id_tabela_obrigacao_difal, codigo_receita_difal) VALUES (1, %1)")
                              .arg(QLatin1String(c.Parametros)));
      s->ClearMessages();
      f->VerificaParametrosDifal(73);
      EXPECT_EQ(s->MessageTexts().join(QStringLiteral(" | ")), c.Aviso);
    }
    // An adjustment code without 7 and 0 as its third and fourth characters has nothing to check.
    korva::test::psql("DELETE FROM korva_fis.parametro_livros;"
                      "UPDATE korva_fis.v_nota_entrada_icms SET cod_ajuste_difal = 'SP10000001'");
    s->ClearMessages();
    f->VerificaParametrosDifal(73);
    EXPECT_TRUE(s->Messages().isEmpty());
  });
}

TEST_F(ApurarTeste, ApurarInterrompidoNoIcmsStNaoContaComoApuradoNemDeixaFechar) {
  struct Caso {
    const char* Nome;
    const char* Falha;  // the ICMS-ST routine's body
    bool PerdeConexao;
  };
  const Caso casos[] = {
      {"a rotina falha", "RAISE EXCEPTION 'falha simulada no ICMS-ST';", false},
      // The server ends the session inside the routine: nothing can be rolled back or cleared afterwards.
      {"a conexão cai", "PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(60);", true},
  };
  const QString kRecusa = QStringLiteral("Operação não permitida! A última apuração do período não foi concluída. "
                                         "Por favor apure novamente o período.");
  int id = 74;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    ++id;
    fixture::periodo(Periodo{.Id = id, .Inicio = {2024, 5, 1}, .DevolucaoDebito = 0, .DevolucaoCredito = 0});
    korva::test::psql(QStringLiteral("DELETE FROM korva_fis.apuracao_icms WHERE id_apuracao_icms <> %1").arg(id));
    if (!lista) AbreLista();
    lista->MainTable->Close();
    lista->MainTable->Open();
    Vai(id);
    // A complete apurar stamps the period.
    Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) { f->btnApurarClick(f->btnApurar); });
    EXPECT_EQ(Carimbos(id), QStringLiteral("true true 0"));

    korva::test::psql("TRUNCATE korva_fis.log_chamada_apuracao");
    {
      IcmsStSubstituido falha(QLatin1String(c.Falha));
      Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
        EXPECT_ANY_THROW(f->btnApurarClick(f->btnApurar));
        EXPECT_TRUE(f->Lista()->MainTable->FieldByName(QStringLiteral("DATA_APURACAO"))->IsNull());
      });
    }
    // The steps before ICMS-ST stay committed, DIFAL and ICMS never ran, and the period reads as not
    // computed although an earlier apurar had stamped it.
    EXPECT_EQ(Chamadas(), QStringLiteral("pkg_apuracao_icms.apurar_feef,pkg_apuracao_icms.apurar_fundersul,"
                                         "pkg_apuracao_icms.apurar_fundeinfra,korva_fis.apuracao_ipi"));
    EXPECT_EQ(Carimbos(id), QStringLiteral("false false 1"));

    if (c.PerdeConexao) Reconecta();
    lista->MainTable->Close();
    lista->MainTable->Open();
    Vai(id);
    QString texto;
    Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
      try {
        f->btnReabrirClick(f->btnReabrir);
      } catch (const Exception& e) {
        texto = e.Message();
      }
    });
    EXPECT_EQ(texto, kRecusa);
    EXPECT_EQ(Executa(QStringLiteral("SELECT count(*) FROM korva_fis.apuracao_icms WHERE data_fechamento IS NOT NULL")),
              QStringLiteral("0"));

    // Computed again in full, the period closes.
    Vai(id);
    Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
      f->btnApurarClick(f->btnApurar);
      f->btnReabrirClick(f->btnReabrir);
    });
    EXPECT_EQ(Carimbos(id), QStringLiteral("true true 0"));
    EXPECT_EQ(Executa(QStringLiteral("SELECT count(*) FROM korva_fis.apuracao_icms WHERE data_fechamento IS NOT NULL")),
              QStringLiteral("1"));
  }
}

}  // namespace
