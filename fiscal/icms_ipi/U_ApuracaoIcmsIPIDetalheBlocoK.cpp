#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalheBlocoK.h"

namespace {

struct TLinhaBlocoK {
  const char* Registro;
  const char* Completo;
  const char* Simplificado;
  const char* Saldos;
};

const TLinhaBlocoK kRegistros[] = {
    {"   K100 Período de Apuração do ICMS/IPI", "Sim", "Sim", "Sim"},
    {"   K200 Estoque Escriturado ", "Sim", "Sim", "Sim"},
    {"   K210 Desmontagem de mercadorias - Item de Origem", "Não", "Não", "Não"},
    {"   K215 Desmontagem de mercadorias - Item de Destino ", "Não", "Não", "Não"},
    {"   K220 Outras Movimentações Internas entre Mercadorias ", "Sim", "Sim", "Não"},
    {"   K230 Itens Produzidos ", "Sim", "Sim", "Não"},
    {"   K235 Insumos Consumidos", "Sim", "Não", "Não"},
    {"   K250 Industrialização Efetuada por Terceiros - Itens Produzidos", "Sim", "Sim", "Não"},
    {"   K255 Industrialização em Terceiros - Insumos Consumidos", "Sim", "Não", "Não"},
    {"   K260 Reprocessamento/Reparo de Produto/Insumo ", "Não", "Não", "Não"},
    {"   K265 Reprocessamento/Reparo - Mercadorias Consumidas e/ou Retornadas", "Não", "Não", "Não"},
    {"   K270 Correção de Apontamento dos Registros K210, K220, K230, K250, K260, K291, K292, K301 e K302", "Não",
     "Sim", "Não"},
    {"   K275 Correção de Apontamento e Retorno de Insumos dos Registros K215, K220,K235, K255 e K265 ", "Não",
     "Não", "Não"},
    {"   K280 Correção de Apontamento - Estoque Escriturado", "Não", "Sim", "Não"},
    {"   K290 Produção Conjunta - Ordem de Produção", "Sim", "Sim", "Não"},
    {"   K291 Produção Conjunta - Itens Produzidos", "Sim", "Sim", "Não"},
    {"   K292 Produção Conjunta - Insumos Consumidos", "Sim", "Não", "Não"},
    {"   K300 Produção Conjunta - Industrialização Efetuada por Terceiros", "Sim", "Sim", "Não"},
    {"   K301 Produção Conjunta - Industrialização Efetuada por Terceiros - Itens Produzidos", "Sim", "Sim", "Não"},
    {"   K302 Produção Conjunta - Industrialização Efetuada por Terceiros - Insumos  Consumidos", "Sim", "Não",
     "Não"},
};

}  // namespace

TF_ApuracaoIcmsIPIDetalheBlocoK::TF_ApuracaoIcmsIPIDetalheBlocoK(QObject* owner, const QString& name)
    : TFilter5(owner, name) {
  SetCaption(QStringLiteral("Detalhes Bloco K"));
  resize(880, 520);
  SpeedButton2->SetVisible(false);
  SpeedButton1->SetVisible(false);
  B_Sair = CriaBotao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                     TGlifo::Sair);
  B_Sair->OnClick = [this](TObject* s) { B_SairClick(s); };

  grdRegistros = new TStringGrid(this, QStringLiteral("grdRegistros"));
  grdRegistros->SetAlign(alClient);
  grdRegistros->SetTitles({QStringLiteral("Registros"), QStringLiteral("Completo"), QStringLiteral("Simplificados"),
                            QStringLiteral("Saldos")});
  grdRegistros->SetRowCount(int(std::size(kRegistros)));
  int linha = 0;
  for (const TLinhaBlocoK& r : kRegistros) {
    grdRegistros->SetCells(0, linha, QString::fromUtf8(r.Registro));
    grdRegistros->SetCells(1, linha, QString::fromUtf8(r.Completo));
    grdRegistros->SetCells(2, linha, QString::fromUtf8(r.Simplificado));
    grdRegistros->SetCells(3, linha, QString::fromUtf8(r.Saldos));
    ++linha;
  }
  grdRegistros->SetColWidth(0, 600);
  for (int c = 1; c < 4; ++c) grdRegistros->SetColWidth(c, 84);
}

void TF_ApuracaoIcmsIPIDetalheBlocoK::B_SairClick(TObject*) {
  SetActiveControl(nullptr);
  SetModalResult(mrCancel);
}
