// The CAT 66 sub-pages: the comparison of the GIA and C190 sums per note, CST, CFOP and rate, the first
// opening that has the database create the adjustments, and the adjustments following the cursor.
#include "Itens.h"

using namespace fixture;

namespace {

class Cat66Teste : public ItensTeste {
protected:
  void SetUp() override {
    ItensTeste::SetUp();
    korva::test::psql(
        "DELETE FROM korva_fis.log_chamada_apuracao;"
        "UPDATE korva_fis.empresa SET gera_registro_c197_pcat66 = 1;"
        "INSERT INTO korva_fis.parametro_livros (codigo_empresa, codigo_ajuste_cat66_saida, codigo_ajuste_cat66_entrada)"
        " VALUES (1, 'SP10090721', 'SP10090722');");
  }
  static int Chamadas() {
    return Executa("SELECT count(1) FROM korva_fis.log_chamada_apuracao WHERE rotina = "
                   "'pkg_apuracao_icms.atualiza_portaria_cat66'")
        .toInt();
  }
  // An adjustment of the period already there for the note's line.
  static void Ajuste(int nota, const QString& tipo, int cfop, const QString& codigo) {
    const int id = ajusteNota({.Nota = nota, .TipoNota = tipo, .Codigo = codigo, .Outros = 10});
    Executa(QStringLiteral("UPDATE korva_nfe.nota_fiscal_ajuste SET id_apuracao_icms = 12, cfop = %1, cst = 0 "
                           "WHERE id_nota_fiscal_ajuste = %2")
                .arg(cfop)
                .arg(id));
  }
};

}  // namespace

TEST_F(Cat66Teste, PrimeiraAberturaCriaOsAjustesSoQuandoPrecisa) {
  const struct {
    const char* Nome;
    std::function<void()> Dados;
    int Chamadas;
    int Linhas;
  } casos[] = {
      {"sem notas", [] {}, 0, 0},
      {"um ajuste já existe",
       [] {
         Nota(1101, {ItemNota{.Outras = 25}});
         Ajuste(1101, "S", 5102, "SP10090799");
       },
       0, 1},
      {"nenhum ajuste", [] { Nota(1102, {ItemNota{.Outras = 25}}); }, 1, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nome);
    korva::test::psql("DELETE FROM korva_nfe.nota_fiscal_ajuste; DELETE FROM korva_fis.v_nota_saida_icms;"
                      "DELETE FROM korva_fis.log_chamada_apuracao;");
    c.Dados();
    NoPeriodo(12, [&](TF_ApuracaoIcmsIPIDetalhe* f) {
      EXPECT_TRUE(f->TabS_DebitoPortariaCAT->TabVisible());
      Mostra(f->PageControl1, f->TabSheet2);
      Mostra(f->pgDebitos, f->TabS_DebitoPortariaCAT);
      EXPECT_FALSE(f->Lbl_DebitoProcessamentoCAT->Visible());
      EXPECT_EQ(f->Lbl_DebitoProcessamentoCAT->Caption(), "Processando Portaria CAT88/2018! Por favor, aguarde!");
      EXPECT_EQ(Chamadas(), c.Chamadas);
      ASSERT_TRUE(f->Qr_DebitoPortariaCAT->Active());
      EXPECT_EQ(f->Qr_DebitoPortariaCAT->RecordCount(), c.Linhas);
      if (c.Chamadas > 0) {
        EXPECT_EQ(Executa("SELECT argumentos FROM korva_fis.log_chamada_apuracao WHERE rotina = "
                          "'pkg_apuracao_icms.atualiza_portaria_cat66'"),
                  "p_codigo_empresa=1, p_id_apuracao_icms=12, p_data_inicial=2024-12-01, p_data_final=2024-12-31, "
                  "p_consolidar_empresa_cnpj=1, p_tipo_nota=S");
        EXPECT_EQ(f->Qr_DebitoPortariaCAT->FieldByName("DIVERGENCIA_PORTARIA_CAT")->AsString(), "Sim");
        EXPECT_EQ(f->Qr_DebitoPortariaC197D197->RecordCount(), 1);
        EXPECT_EQ(f->Qr_DebitoPortariaC197D197->FieldByName("COD_AJUSTE")->AsString(), "SP10090721");
        EXPECT_TRUE(f->MainTable->State() == dsEdit);
      }
      // A second opening in the same showing only shows the list.
      Mostra(f->pgDebitos, f->TabNotasSaidas);
      Mostra(f->pgDebitos, f->TabS_DebitoPortariaCAT);
      EXPECT_EQ(Chamadas(), c.Chamadas);
    });
    lista->Close();
    Application->DestroyComponents();
    lista = nullptr;
  }
}

TEST_F(Cat66Teste, ValoresDiferentesDeGiaEC190SaoDuasLinhas) {
  // Note 1201: an item left out of the GIA's accounting value; note 1202 agrees in both.
  Nota(1201, {ItemNota{.Valor = 1000}, ItemNota{.Valor = 500}});
  Executa("UPDATE korva_fis.v_nota_saida_icms SET isenta_valor_contabil = 1 WHERE id_nota_fiscal = 1201 AND numero_item = 2");
  Nota(1202, {ItemNota{.Valor = 300}});
  Ajuste(1202, "S", 5102, "SP10090799");
  NoPeriodo(12, [&](TF_ApuracaoIcmsIPIDetalhe* f) {
    Mostra(f->pgDebitos, f->TabS_DebitoPortariaCAT);
    TQuery* q = f->Qr_DebitoPortariaCAT;
    ASSERT_EQ(q->RecordCount(), 3);
    struct TLinha {
      QString Documento;
      double Contabil, BaseGia, BaseC190;
    };
    QList<TLinha> linhas;
    for (q->First(); !q->Eof(); q->Next())
      linhas.append({q->FieldByName("DOCUMENTO")->AsString(), q->FieldByName("VALOR_CONTABIL")->AsFloat(),
                     q->FieldByName("BASE_CALCULO_GIA")->AsFloat(), q->FieldByName("BASE_CALCULO_ICMS")->AsFloat()});
    std::sort(linhas.begin(), linhas.end(),
              [](const TLinha& a, const TLinha& b) { return a.Documento + QString::number(a.Contabil) < b.Documento + QString::number(b.Contabil); });
    EXPECT_EQ(linhas[0].Documento, "1201");
    EXPECT_EQ(linhas[0].Contabil, 1000);
    EXPECT_EQ(linhas[0].BaseGia, 1000);
    EXPECT_EQ(linhas[0].BaseC190, 0);
    EXPECT_EQ(linhas[1].Contabil, 1500);
    EXPECT_EQ(linhas[1].BaseGia, 0);
    EXPECT_EQ(linhas[1].BaseC190, 1500);
    EXPECT_EQ(linhas[2].Documento, "1202");
    EXPECT_EQ(linhas[2].BaseGia, 300);
    EXPECT_EQ(linhas[2].BaseC190, 300);
    EXPECT_EQ(Chamadas(), 0);
    q->First();
    EXPECT_EQ(q->FieldByName("VALOR_CONTABIL")->DisplayText(), "1.000,00");
    EXPECT_EQ(f->cxGridDebitoPortariaCAT->BandStyle("GIA"), f->cxStylePortariaCATGia);
    EXPECT_EQ(f->cxGridDebitoPortariaCAT->BandStyle("C190/D190"), f->cxStylePortariaCATC190D190);
  });
}

TEST_F(Cat66Teste, AjustesSeguemOCursor) {
  Nota(1301, {ItemNota{.Valor = 100}});
  Nota(1302, {ItemNota{.Valor = 200}}, true);
  Nota(1303, {ItemNota{.Valor = 300}}, true);
  Executa("UPDATE korva_fis.v_nota_entrada_icms SET data_saida_entrada = '2024-12-03'");
  Ajuste(1301, "S", 5102, "SAIDA1");
  Ajuste(1302, "E", 5102, "ENTRADA2");
  Ajuste(1303, "E", 5102, "ENTRADA3A");
  Ajuste(1303, "E", 5102, "ENTRADA3B");
  NoPeriodo(12, [&](TF_ApuracaoIcmsIPIDetalhe* f) {
    Mostra(f->PageControl1, f->TabSheet3);
    Mostra(f->PageControlEntradas, f->TabS_CreditoPortariaCAT);
    TQuery* q = f->Qr_CreditoPortariaCAT;
    ASSERT_EQ(q->RecordCount(), 2);
    auto codigos = [&] {
      QStringList out;
      TQuery* a = f->Qr_CreditoPortariaC197D197;
      for (int r = 1; r <= a->RecordCount(); ++r) out << VarToStr(a->RecordValue(r, a->FieldByName("COD_AJUSTE")->Index()));
      return out.join(',');
    };
    for (int r = 1; r <= 2; ++r) {
      q->SetRecNo(r);
      EXPECT_EQ(codigos(), q->FieldByName("DOCUMENTO")->AsString() == "1302" ? "ENTRADA2" : "ENTRADA3A,ENTRADA3B");
    }
    EXPECT_EQ(Chamadas(), 0);
    // Closing the comparison closes its adjustments.
    q->Close();
    EXPECT_FALSE(f->Qr_CreditoPortariaC197D197->Active());
  });
}

TEST_F(Cat66Teste, ExportacoesDasListasVazias) {
  NoPeriodo(12, [&](TF_ApuracaoIcmsIPIDetalhe* f) {
    Mostra(f->pgDebitos, f->TabS_DebitoPortariaCAT);
    Mostra(f->PageControlEntradas, f->TabS_CreditoPortariaCAT);
    for (TSpeedButton* b : {f->SpeedButton9, f->SpeedButton11, f->SpeedButton13}) b->Click();
    EXPECT_TRUE(s->FileDialogs().isEmpty());
    // The debit comparison's button asks for the file whatever its list holds.
    s->CancelFile();
    f->SpeedButton15->Click();
    EXPECT_EQ(s->FileDialogs().size(), 1);
    EXPECT_EQ(s->FileDialogs().last().Title, "Exportar dados do grid");
  });
}
