#pragma once
// TF_ExportacaoEFDBase: what every writer window of the SPED EFD ICMS/IPI file shares: the period
// handed over by the launcher, the purpose of the file, the inventory editor of block H
// (TEditorInventarioEFD, with the layout's editor options) and "&Gerar Arquivo" under the print
// base's re-entry guard, which fills the request of the run service (GeraEfd) from the controls and
// shows how it ended. A writer window of a layout is its name, its caption and its layout (the table
// with its COD_VER rule):
//
//   class TF_ExportacaoEFD316 : public TF_ExportacaoEFDBase {
//     TF_ExportacaoEFD316(...) : TF_ExportacaoEFDBase(owner, "F_ExportacaoEFD316",
//                                                     "Escrituração Fiscal Digital - V. 3.1.6", Layout018(), ...) {}
//   };
#include <QDate>

#include "fiscal/efd_icms_ipi/engine/EditorInventarioEFD.h"
#include "fiscal/efd_icms_ipi/engine/EfdLayout.h"
#include "frame/print/C_Print_Form5.h"
#include "platform/db/Variant.h"
#include "platform/rtl/AtomicFile.h"

namespace korva::efd {
// The tool bar of every writer window of the EFD family (this base's and the PGVAT window): the
// caption, centred on the screen, the run on B_Imprime "&Gerar Arquivo", the other actions hidden.
void MontaBarraEscritor(TF_Print_Form5& janela, const QString& caption);
} // namespace korva::efd

class TF_ExportacaoEFDBase : public TF_Print_Form5 {
  Q_OBJECT

public:
  TF_ExportacaoEFDBase(QObject* AOwner, const QString& name, const QString& caption,
                       const korva::efd::EfdLayout& layout, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                       const QDate& dataInicial, const QDate& dataFinal, const QString& caminhoArquivo,
                       const Variant& contaContabil, const korva::efd::OpcoesEditorInventario& inventario = {});

  TPanel* Panel_Top;
  TGroupBox* GroupBox_Inventario;
  TRadioGroup* cxRadioGroup1;
  // The block-H options (in GroupBox_Inventario) and the H010 item grid (GroupBox1).
  korva::efd::TEditorInventarioEFD* Inventario;

  void FormShow(TObject* Sender) override;
  // Expanded (top 50, 957 x 657, the item grid shown) or shrunk (top 172, 957 x 335, hidden).
  void ajustaTela(bool expandir);

  // The file run.
  void B_ImprimeClick(TObject* Sender) override;
  // One row (CHAVE, CARACTER as text, NUMERO) of the session's scratch table, on a query of its own.
  void IncluirClausulaIN(int chave, const QString& caracter, double numero);
  // The request of the run service as the controls stand (block H as the editor gives it, which may
  // refuse a price table).
  korva::efd::EfdPedido Pedido();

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
