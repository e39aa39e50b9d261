#pragma once
// The fixture of the invoice item pages: a company with three history codes, an open December 2024
// period (id 12) and a closed November (id 11), and helpers that read the item tables back.
#include <QCoreApplication>
#include <QDir>
#include <QPixmap>

#include "../Apuracao.h"
#include "platform/vcl/DBGrids.h"

class ItensTeste : public ApuracaoTeste {
protected:
  void SetUp() override {
    ApuracaoTeste::SetUp();
    korva::test::psql(
        "DELETE FROM korva_nfe.nota_fiscal_ajuste; DELETE FROM korva_fis.observacao_livro;"
        "DELETE FROM korva.clausula_in;");
    fixture::empresa(fixture::Empresa{.CidadeCep = 0});
    apuracao::CriaHistoricosPadrao();
    fixture::periodo(fixture::Periodo{.Id = 11, .Inicio = {2024, 11, 1}, .Fechado = true});
    fixture::periodo(fixture::Periodo{.Id = 12, .Inicio = {2024, 12, 1}});
  }

  // An output (or entry) note of December with one item per value; returns the items' ids in order.
  static QList<int> Nota(int id, QList<fixture::ItemNota> itens, bool entrada = false) {
    fixture::nota(fixture::Nota{.Entrada = entrada, .Id = id, .Documento = QString::number(id),
                                .Emissao = {2024, 12, 2}, .Uf = QStringLiteral("SP"), .Itens = itens});
    const QString tabela = entrada ? QStringLiteral("v_nota_entrada_icms") : QStringLiteral("v_nota_saida_icms");
    QList<int> ids;
    for (const QString& l : fixture::Executa(QStringLiteral("SELECT string_agg(id_item_nota::text, ',' ORDER BY numero_item) "
                                                             "FROM korva_fis.%1 WHERE id_nota_fiscal = %2")
                                                  .arg(tabela)
                                                  .arg(id))
                                .split(','))
      ids.append(l.toInt());
    return ids;
  }

  // A column of one item as the database holds it ("<null>" for null).
  static QString Item(int idItem, const QString& coluna) {
    return fixture::Executa(
        QStringLiteral("SELECT coalesce(%1::text, '<null>') FROM korva_nfe.item_nota WHERE id_item_nota = %2")
            .arg(coluna)
            .arg(idItem));
  }

  // Types a value into a cell of the grid, as the cell editor does.
  static bool Digita(TCustomDBGrid* g, int linha, const QString& campo, const QString& valor) {
    TColumn* c = g->ColumnByField(campo);
    EXPECT_NE(c, nullptr) << campo.toStdString();
    if (!c) return false;
    return g->model()->setData(g->model()->index(linha, c->Index()), valor, Qt::EditRole);
  }

  static void Marca(TCustomDBGrid* g, int linha, bool marcado = true) {
    TColumn* c = g->ColumnByField(QStringLiteral("SELECIONADO"));
    g->model()->setData(g->model()->index(linha, c->Index()), marcado ? Qt::Checked : Qt::Unchecked,
                        Qt::CheckStateRole);
  }

  static void Guarda(QWidget* w, const QString& nome) {
    QCoreApplication::processEvents();
    const QPixmap p = w->grab();
    ASSERT_FALSE(p.isNull());
    const QString arquivo = QDir(korva::test::outputDir()).filePath(nome);
    EXPECT_TRUE(p.save(arquivo)) << arquivo.toStdString();
  }

  // Shows a page as the user's click does (its change event runs).
  static void Mostra(TPageControl* pc, TTabSheet* pagina) {
    pc->SetActivePage(pagina);
    if (pc->OnChange) pc->OnChange(pc);
  }

  // Opens the ledger on a period and runs the script.
  void NoPeriodo(int id, const std::function<void(TF_ApuracaoIcmsIPIDetalhe*)>& script) {
    AbreLista();
    Vai(id);
    Altera(script);
  }
};
