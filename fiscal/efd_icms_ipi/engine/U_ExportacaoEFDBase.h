#pragma once
// TF_ExportacaoEFDBase: the one writer window of the SPED EFD ICMS/IPI file, configured by the
// descriptor of the window it is (DescritorJanelaEfd: its class and form name, caption, layout with its
// COD_VER rule, inventory editor values, sizes, tool bar, the controls it lacks, its constructor's
// arguments, extra before-open handlers). It shows the period handed over by the launcher, the purpose
// of the file and the inventory editor of block H (TEditorInventarioEFD), and runs "&Gerar Arquivo"
// under the print base's re-entry guard, filling the request of the run service (GeraEfd) from the
// controls and showing how it ended.
//
// A layout's window is a descriptor and a name for callers:
//
//   extern const DescritorJanelaEfd kJanelaEfd303;           // "TF_ExportacaoEFD303", Layout014 ...
//   using TF_ExportacaoEFD303 = TJanelaEfd<kJanelaEfd303>;
//   F_ExportacaoEFD303 = Create<TF_ExportacaoEFD303>(Application, empresa, idApuracao, geraBloco1010,
//                                                    dataInicial, dataFinal, caminho, contaContabil);
//
// The window reports the descriptor's class name (ClassName) and has its form name as object name.
#include <QDate>
#include <QSize>
#include <QStringList>
#include <vector>

#include "fiscal/efd_icms_ipi/engine/EditorInventarioEFD.h"
#include "fiscal/efd_icms_ipi/engine/EfdLayout.h"
#include "frame/print/C_Print_Form5.h"
#include "platform/db/Variant.h"
#include "platform/rtl/AtomicFile.h"

namespace korva::efd {
// The tool bar of every writer window of the EFD family (this window and the PGVAT window): the
// caption, centred on the screen, the run on B_Imprime "&Gerar Arquivo", the other actions hidden.
void MontaBarraEscritor(TF_Print_Form5& janela, const QString& caption);

// What the launcher hands to a writer window (Create's arguments after the owner).
struct ArgumentosJanelaEfd {
  int CodigoEmpresa = 0;
  int IdApuracao = 0;
  int GeraBloco1010 = 0;
  QDate DataInicial;
  QDate DataFinal;
  QString CaminhoArquivo;
  Variant ContaContabil;
};

// A before-open handler the window adds to its layout's register: a named hook of the family's
// registry, run after the register's own.
struct AntesDeAbrirEfd {
  QString Registro;
  QString Gancho;
};

// One writer window of the family, as data.
struct DescritorJanelaEfd {
  // The class name the window reports and its form name (the object name).
  QString Classe;
  QString Formulario;
  QString Titulo;
  // The layout: its table, COD_VER rule and hooks.
  const EfdLayout& (*Leiaute)() = nullptr;
  // The inventory editor's values (company scope, lock, date rules, whether leaving the data base
  // applies the block-H options again, warehouses, stored columns, deletion, valuation, rounding, the
  // grid's own insert and delete).
  OpcoesEditorInventario Inventario{};
  // Sizes: at creation, and expanded or shrunk by ajustaTela (with their tops).
  QSize Tamanho{957, 340};
  QSize Expandida{957, 657};
  int TopoExpandida = 50;
  QSize Reduzida{957, 335};
  int TopoReduzida = 172;
  // The tool bar's buttons in order, left to right; empty: the base's order.
  QStringList BarraFerramentas{};
  // Controls of the window this one lacks: never shown, never enabled.
  QStringList SemControles{};
  // Create's arguments after the owner, by name, in order (what the launcher hands).
  QStringList Argumentos{QStringLiteral("CodigoEmpresa"), QStringLiteral("IdApuracao"),
                         QStringLiteral("geraBloco1010"), QStringLiteral("dataInicial"),
                         QStringLiteral("dataFinal"),     QStringLiteral("caminhoArquivo"),
                         QStringLiteral("contaContabil")};
  // Before-open handlers the window adds to the layout's registers.
  std::vector<AntesDeAbrirEfd> AntesDeAbrir{};
};

// The layout a window runs: its descriptor's, with the extra before-open handlers (derived once per
// descriptor).
const EfdLayout& LeiauteDaJanela(const DescritorJanelaEfd& descritor);
} // namespace korva::efd

class TF_ExportacaoEFDBase : public TF_Print_Form5 {
  Q_OBJECT

public:
  TF_ExportacaoEFDBase(QObject* AOwner, const korva::efd::DescritorJanelaEfd& descritor,
                       const korva::efd::ArgumentosJanelaEfd& argumentos);

  TPanel* Panel_Top;
  TGroupBox* GroupBox_Inventario;
  TRadioGroup* cxRadioGroup1;
  // The block-H options (in GroupBox_Inventario) and the H010 item grid (GroupBox1).
  korva::efd::TEditorInventarioEFD* Inventario;

  void FormShow(TObject* Sender) override;
  // Expanded (the item grid shown) or shrunk (hidden), at the descriptor's sizes.
  void ajustaTela(bool expandir);
  // Leaving the data base: the block-H options applied again (CheckBox2Click), where the window does so.
  void cxdDataBaseExit(TObject* Sender);
  // The ledger account handed in or chosen last (Null: none).
  Variant getContaContabil() const { return ContaContabil(); }
  // The production tables of block K for the period (korva_fis.pkg_bloco_k.grava_tabela_pcp); the
  // runs of the layouts on the engine do not call it.
  void gera_filhos_blocoK();

  // The file run.
  void B_ImprimeClick(TObject* Sender) override;
  // One row (CHAVE, CARACTER as text, NUMERO) of the session's scratch table, on a query of its own.
  void IncluirClausulaIN(int chave, const QString& caracter, double numero);
  // The request of the run service as the controls stand (block H as the editor gives it, which may
  // refuse a price table).
  korva::efd::EfdPedido Pedido();

  const korva::efd::DescritorJanelaEfd& Descritor() const { return descritor_; }
  const korva::efd::EfdLayout& Layout() const { return layout_; }
  // The queries the window reads through its layout's folders (the account and the inventory editor's).
  static QStringList Consultas();
  int CodigoEmpresa() const { return v_CodigoEmpresa; }
  int IdApuracaoIcms() const { return v_idApuracaoIcms; }
  QDate DataInicial() const { return v_DataInicial; }
  QDate DataFinal() const { return v_DataFinal; }
  const QString& CaminhoArquivo() const { return v_caminhoArquivo; }
  int GeraBloco1010() const { return v_geraBloco1010; }
  const Variant& ContaContabil() const { return Inventario->ContaContabil(); }
  // The last run of "&Gerar Arquivo" completed and moved its file into place. False until then, again
  // at the start of every run, and after a failed or cancelled one.
  bool ArquivoGerado() const { return arquivo_.IsValid(); }
  // The file that run moved into place and the digest of its bytes (not valid when ArquivoGerado is
  // false): the launcher stores the file only while the path still holds these bytes.
  const korva::rtl::WrittenFile& ArquivoGravado() const { return arquivo_; }

private:
  // The controls the descriptor says the window lacks: hidden and disabled.
  void escondeAusentes();

  const korva::efd::DescritorJanelaEfd& descritor_;
  const korva::efd::EfdLayout& layout_;
  QString v_inscricao_estadual;
  QDate v_DataInicial;
  QDate v_DataFinal;
  int v_CodigoEmpresa = 0;
  int v_idApuracaoIcms = 0;
  int v_geraBloco1010 = 0;
  QString v_caminhoArquivo;
  korva::rtl::WrittenFile arquivo_;
};

// The window of one descriptor under a name of its own: what the launcher creates and keeps in its
// global, with Create's arguments in order.
template <const korva::efd::DescritorJanelaEfd& D>
class TJanelaEfd final : public TF_ExportacaoEFDBase {
public:
  TJanelaEfd(QObject* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010, const QDate& dataInicial,
             const QDate& dataFinal, const QString& caminhoArquivo, const Variant& contaContabil)
      : TF_ExportacaoEFDBase(AOwner, D,
                             {.CodigoEmpresa = CodigoEmpresa, .IdApuracao = IdApuracao, .GeraBloco1010 = geraBloco1010,
                              .DataInicial = dataInicial, .DataFinal = dataFinal, .CaminhoArquivo = caminhoArquivo,
                              .ContaContabil = contaContabil}) {}
};
