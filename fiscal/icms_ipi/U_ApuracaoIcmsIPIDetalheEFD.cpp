// The EFD ICMS/IPI tab of the ledger window: the path, the period checks, the layout dispatch and the
// stored file.
#include <utility>

#include "fiscal/efd_icms_ipi/layouts_010_013/U_ExportacaoEFD218.h"
#include "fiscal/efd_icms_ipi/layouts_010_013/U_ExportacaoEFD219.h"
#include "fiscal/efd_icms_ipi/layouts_010_013/U_ExportacaoEFD221.h"
#include "fiscal/efd_icms_ipi/layouts_010_013/U_ExportacaoEFD301.h"
#include "fiscal/efd_icms_ipi/layouts_014_016/U_ExportacaoEFD303.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/U_ExportacaoEFD312.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/U_ExportacaoEFD316.h"
#include "fiscal/icms_ipi/SqlIcmsIpi.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPI.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalhe.h"
#include "frame/Biblioteca.h"
#include "frame/Dados.h"
#include "frame/print/ArquivoGerado.h"
#include "platform/core/Exceptions.h"
#include "platform/rtl/AtomicFile.h"

namespace {

using korva::rtl::WrittenFile;

// What the dispatcher hands to the writer of a layout.
struct TExportacaoEFD {
  TDataSet* Periodo;  // the ledger window's MainTable
  int IdApuracao;
  int CodigoEmpresa;
  int GeraBloco1010;
  QDate DataInicial;
  QDate DataFinal;
  QString CaminhoArquivo;
};

// Creates the writer window of one layout, keeps it in its global, shows it modally and releases it;
// the file its run moved into place (not valid when it produced none).
using TExecutaExportacaoEFD = WrittenFile (*)(const TExportacaoEFD&);

template <class T>
WrittenFile MostraEscritor(QPointer<T>& global, T* janela) {
  global = janela;
  WrittenFile gravado;
  try {
    janela->ShowModal();
    gravado = janela->ArquivoGravado();
  } catch (...) {
    janela->Release();
    throw;
  }
  janela->Release();
  return gravado;
}

// The writer window T of a layout, kept in its global while it is shown.
template <class T, QPointer<T>* Global>
WrittenFile ExportaEFD(const TExportacaoEFD& e) {
  const Variant contaContabil = Campo(e.Periodo, "codigo_conta_contabil")->Value();
  return MostraEscritor(*Global, Create<T>(Application, e.CodigoEmpresa, e.IdApuracao, e.GeraBloco1010, e.DataInicial,
                                           e.DataFinal, e.CaminhoArquivo, contaContabil));
}

// The writers by layout code, compared as exact text. A code without a writer yet creates nothing.
const struct {
  const char* Codigo;
  TExecutaExportacaoEFD Executa;
} kLayoutsEFD[] = {
    {"002", nullptr}, {"003", nullptr}, {"004", nullptr}, {"005", nullptr}, {"006", nullptr},
    {"007", nullptr}, {"008", nullptr}, {"009", nullptr},
    {"010", ExportaEFD<TF_ExportacaoEFD218, &F_ExportacaoEFD218>},
    {"011", ExportaEFD<TF_ExportacaoEFD219, &F_ExportacaoEFD219>},
    {"012", ExportaEFD<TF_ExportacaoEFD221, &F_ExportacaoEFD221>},
    {"013", ExportaEFD<TF_ExportacaoEFD301, &F_ExportacaoEFD301>},
    {"014", ExportaEFD<TF_ExportacaoEFD303, &F_ExportacaoEFD303>},
    {"015", nullptr}, {"016", nullptr},
    {"017", ExportaEFD<TF_ExportacaoEFD312, &F_ExportacaoEFD312>},
    {"018", ExportaEFD<TF_ExportacaoEFD316, &F_ExportacaoEFD316>},
};

// The produced-file columns of the period row by kind.
const struct {
  const char* Tipo;
  const char* Coluna;
} kColunasArquivo[] = {
    {"EFD", "ARQUIVO_EFD_FISCAL"}, {"GIA", "ARQUIVO_GIA"},   {"SINTEGRA", "ARQUIVO_SINTEGRA"},
    {"PGVAT", "ARQUIVO_PGVAT"},    {"DIEF", "ARQUIVO_DIEF"},
};

const QString kMensagemNotasInconsistentes = QStringLiteral(
    "Não é possível gerar o arquivo EFD. O período possui Notas \"Em Digitação\" e \"Em Processamento\" ! "
    "Favor verificar as notas com problema, apurar e tentar novamente!");
const QString kMensagemContingencia =
    QStringLiteral("Encontramos notas em Contingência no período não autorizadas! Deseja continuar? ");
const QString kMensagemPeriodoAberto = QStringLiteral(
    "Atenção! Para gerar o Arquivo EFD é necessário que a Apuração ICMS para este período esteja Fechada! "
    "Por favor, verifique! ");
const QString kMensagemOrdensAbertas = QStringLiteral(
    "Atenção! Para gerar o Arquivo EFD com a opção \"Gera Bloco K\" ativo é necessário que as Ordens de "
    "Produção do Período da Apuração estejam Fechadas!");
const QString kMensagemSemEscritorio = QStringLiteral(
    "Atenção! Na versão 007 do EFD é obrigatório informar o email do contador e por isso tem que ser "
    "preechido o campo \"Escritório Contabilidade\" na aba \"Parâmetros\"! Por favor, reabra a apuração e "
    "verifique! ");
const QString kMensagemSemEmail = QStringLiteral(
    "Atenção! Na versão 007 do EFD é obrigatório informar o email do contador! Por favor, verifique o "
    "cadastro de entidade do contador informado nos Parâmetros! ");

// The produced-file column of the period row for a kind ("EFD", "GIA" ...); empty for DMA, DIME and
// any other kind.
QString ColunaArquivo(const QString& tipo) {
  const QString kind = tipo.toUpper();
  for (const auto& c : kColunasArquivo)
    if (kind == QLatin1String(c.Tipo)) return QLatin1String(c.Coluna);
  return QString();
}

// Stores the file into the period row's column (and the account, as the launchers do).
void GravaConteudoArquivo(TDataSet* periodo, int idApuracao, const QString& tipo, const QString& coluna,
                          korva::frame::TArquivoGerado& arquivo) {
  // The account chosen in the writers of layouts 008 and 009 is those layouts' concern; they have no
  // writer here.
  TField* conta = Campo(periodo, "codigo_conta_contabil");
  const bool gravaConta =
      (tipo.toUpper() == u"EFD" && !conta->IsNull()) || (!conta->IsNull() && conta->AsFloat() > 0);

  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.Add(QStringLiteral("UPDATE KORVA_FIS.APURACAO_ICMS SET ") + coluna + QStringLiteral(" = lo_get(:ARQUIVO)"));
  if (gravaConta) q.SQL.Add(QStringLiteral(", CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL"));
  q.SQL.Add(QStringLiteral("WHERE ID_APURACAO_ICMS = :ID_APURACAO_ICMS"));
  if (gravaConta) q.ParamByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).SetAsFloat(conta->AsFloat());
  q.ParamByName(QStringLiteral("ID_APURACAO_ICMS")).SetAsFloat(idApuracao);
  arquivo.Grava(q);
}

const TF_ApuracaoIcmsIPIDetalhe::TGeracao kGeracaoEFD{"USUARIO_GERACAO_EFD", "DATA_GERACAO_EFD", "EFD"};

// The open production orders of the period, as the block K message lists them: ten at most, then
// " e mais ..." when there are more.
QString OrdensAbertas(TQuery* q, TDataSet* periodo, const QDate& hoje) {
  q->Close();
  q->ParamByName(QStringLiteral("data_inicial")).SetAsDate(Campo(periodo, "DATA_INICIAL")->AsDateTime().date());
  q->ParamByName(QStringLiteral("data_final")).SetAsDate(Campo(periodo, "DATA_FINAL")->AsDateTime().date());
  q->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(Campo(periodo, "CODIGO_EMPRESA")->AsFloat());
  q->ParamByName(QStringLiteral("data")).SetAsDate(hoje);
  q->Open();
  QString lista;
  int n = 0;
  for (; !q->Eof(); q->Next()) {
    if (n == 10) {
      lista += QStringLiteral(" e mais ...");
      break;
    }
    if (n > 0) lista += QStringLiteral(", ");
    lista += q->FieldByName(QStringLiteral("op"))->AsString();
    ++n;
  }
  q->Close();
  return lista;
}

}  // namespace

void TF_ApuracaoIcmsIPIDetalhe::b_diretorioEFDClick(TObject*) {
  TQuery* periodo = lista_->MainTable;
  TField* inicio = periodo->Active() ? periodo->FindField(QStringLiteral("DATA_INICIAL")) : nullptr;
  const QString mes = inicio && !inicio->IsNull() ? inicio->AsDateTime().toString(QStringLiteral("MM")) : QString();
  SaveDialog1->FileName = QStringLiteral("EFD-") + mes + QStringLiteral(".txt");
  if (SaveDialog1->Execute()) EdtSalvarEmEFD->SetText(SaveDialog1->FileName);
}

void TF_ApuracaoIcmsIPIDetalhe::SpeedButton10Click(TObject*) {
  TQuery* periodo = lista_->MainTable;

  if (ExistemNotasInconsistentes(QStringLiteral("S"))) {
    MessageDlg(kMensagemNotasInconsistentes, mtInformation, mbOK);
    return;
  }
  if (ExistemNotasContingencia() && MessageDlg(kMensagemContingencia, mtConfirmation, mbYes | mbNo) != mrYes)
    Abort();
  if (Campo(periodo, "DATA_FECHAMENTO")->IsNull()) {
    MessageDlg(kMensagemPeriodoAberto, mtInformation, mbOK);
    Abort();
  }

  // Block K: the production orders of a past period must be closed.
  const QDate hoje = DataServidor().date();
  if (hoje > Campo(periodo, "DATA_FINAL")->AsDateTime().date() && Campo(periodo, "GERA_BLOCO_K")->AsFloat() == 1) {
    const QString ordens = OrdensAbertas(Q_ValidaOps, periodo, hoje);
    if (!ordens.isEmpty()) {
      MessageDlg(kMensagemOrdensAbertas + QChar(u'\r') + QStringLiteral(" OPs: ") + ordens, mtError, mbOK);
      Abort();
    }
  }

  // Layout 007 carries the accountant's e-mail.
  if (Campo(periodo, "VERSAO_EFD")->AsString() == u"007") {
    TField* escritorio = Campo(periodo, "ID_ENTIDADE_ESCRITORIO");
    if (escritorio->IsNull()) {
      MessageDlg(kMensagemSemEscritorio, mtInformation, mbOK);
      Abort();
    }
    auto q = QueryIcmsIpi(QStringLiteral("Q_EmailEscritorio"));
    q->ParamByName(QStringLiteral("id_entidade")).SetAsFloat(escritorio->AsFloat());
    q->Open();
    if (q->IsEmpty() || q->FieldByName(QStringLiteral("e_mail"))->IsNull()) {
      MessageDlg(kMensagemSemEmail, mtInformation, mbOK);
      Abort();
    }
  }

  if (EmEdicao(periodo)) {
    periodo->Post();
    if (periodo->CachedUpdates) {
      periodo->ApplyUpdates();
      periodo->CommitUpdates();
    }
  }

  const QString caminho = EdtSalvarEmEFD->Text();
  ultimoArquivoEFD_ = WrittenFile();
  const bool gerado = GerenciarExportacaoEFD(
      Campo(periodo, "id_apuracao_icms")->AsInteger(), Campo(periodo, "codigo_empresa")->AsInteger(),
      Campo(periodo, "gera_bloco_1010_efd_fiscal")->AsInteger(), Campo(periodo, "data_inicial")->AsDateTime().date(),
      Campo(periodo, "data_final")->AsDateTime().date(), Campo(periodo, "VERSAO_EFD")->AsString(), caminho);
  const WrittenFile gravado = std::exchange(ultimoArquivoEFD_, WrittenFile());
  // Only a complete run is stamped and stored, with this run's bytes: a refusal, a layout without
  // writer, a failed or cancelled run, or a file changed since the writer moved it into place (another
  // run to the same path) leaves the row as it was.
  if (!EmEdicao(periodo)) periodo->Edit();
  if (!gerado) return;
  GuardaGeracao(gravado, kGeracaoEFD);
}

bool TF_ApuracaoIcmsIPIDetalhe::GerenciarExportacaoEFD(int idApuracaoIcms, int codigoEmpresa, int geraBloco1010,
                                                       const QDate& dataInicial, const QDate& dataFinal,
                                                       const QString& versaoEFD, const QString& caminhoArquivo) {
  if (codigoEmpresa <= 0) {
    MessageDlg(QStringLiteral("É necessário informar a empresa!"), mtWarning, mbOK);
    return false;
  }
  if (caminhoArquivo.trimmed().isEmpty()) {
    MessageDlg(QStringLiteral("Por favor especifique o arquivo antes de continuar."), mtInformation, mbOK);
    return false;
  }
  for (const auto& layout : kLayoutsEFD) {
    if (versaoEFD != QLatin1String(layout.Codigo)) continue;
    if (!layout.Executa) return false;
    const WrittenFile gravado = layout.Executa(TExportacaoEFD{lista_->MainTable, idApuracaoIcms, codigoEmpresa,
                                                              geraBloco1010, dataInicial, dataFinal, caminhoArquivo});
    ultimoArquivoEFD_ = gravado;
    return gravado.IsValid();
  }
  return false;
}

void TF_ApuracaoIcmsIPIDetalhe::GravaArquivoApuracao(int idApuracao, korva::frame::TArquivoGerado& arquivo,
                                                     const QString& tipo) {
  // DMA and DIME have no column of their own.
  const QString coluna = ColunaArquivo(tipo);
  if (coluna.isEmpty()) return;
  GravaConteudoArquivo(lista_->MainTable, idApuracao, tipo, coluna, arquivo);
}

bool TF_ApuracaoIcmsIPIDetalhe::GuardaGeracao(const WrittenFile& gravado, const TGeracao& geracao) {
  TQuery* periodo = lista_->MainTable;
  return korva::frame::GuardaArquivoGerado(gravado, [&](korva::frame::TArquivoGerado& arquivo) {
    if (!EmEdicao(periodo)) periodo->Edit();
    TField* usuario = Campo(periodo, geracao.Usuario);
    TField* data = Campo(periodo, geracao.Data);
    const Variant usuarioAntes = usuario->Value();
    const Variant dataAntes = data->Value();
    try {
      usuario->SetAsString(UsuarioBanco());
      data->SetAsDateTime(DataServidor());
      GravaArquivoApuracao(Campo(periodo, "id_apuracao_icms")->AsInteger(), arquivo, QLatin1String(geracao.Tipo));
      // The row's save commits the stored file with the stamps.
      Grava();
    } catch (...) {
      // Rolled back: the row does not keep stamps of a file it does not hold.
      if (EmEdicao(periodo)) {
        usuario->SetValue(usuarioAntes);
        data->SetValue(dataAntes);
      }
      throw;
    }
    if (!EmEdicao(periodo)) periodo->Edit();
  });
}
