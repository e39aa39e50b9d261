#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"

#include <QFile>

#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/vcl/Services.h"

namespace korva::efd {

namespace {

EfdRegister registro(const QString& code, EfdLines lines = EfdLines::EachRow) {
  EfdRegister r;
  r.Code = code;
  r.Query = QStringLiteral("Q_Registro") + code;
  r.Fields = CamposRegistro018(code);
  r.Lines = lines;
  return r;
}

// Opener of a block with the movement indicator of its query: 1 when any of `codes` has a row.
EfdRegister abertura(const QString& code, QStringList codes) {
  EfdRegister r = registro(code, EfdLines::FirstRow);
  r.Bindings.push_back(BindFunction(QStringLiteral("tem_movimento"), [codes](EfdRun& run) {
    return Variant(run.HasRows(codes) ? 1 : 0);
  }));
  return r;
}

EfdRegister abertura(const QString& code, std::function<bool(EfdRun&)> movimento) {
  EfdRegister r = registro(code, EfdLines::FirstRow);
  r.Bindings.push_back(BindFunction(QStringLiteral("tem_movimento"), [movimento](EfdRun& run) {
    return Variant(movimento(run) ? 1 : 0);
  }));
  return r;
}

const QString kMunicipio = QStringLiteral(
    "O arquivo EFD exige o município do estabelecimento (registro 0000).");

// Register 0000 without a row: tells which piece of the company's address is missing.
bool semRegistro0000(EfdRun& run, TQuery&) {
  TQuery& q = run.OpenQuery(QStringLiteral("Q_VerificaCep0000"));
  QString texto;
  if (q.Eof()) {
    texto = QStringLiteral("Apuração %1 não encontrada! O arquivo EFD não pode ser gerado.")
                .arg(run.Params().IdApuracao);
  } else {
    const QString empresa = q.FieldByName(QStringLiteral("codigo_empresa"))->AsString();
    const QString cep = q.FieldByName(QStringLiteral("cep"))->AsString().trimmed();
    if (cep.isEmpty())
      texto = QStringLiteral("A empresa %1 não tem o CEP informado no seu cadastro! %2 Por favor, verifique!")
                  .arg(empresa, kMunicipio);
    else if (q.FieldByName(QStringLiteral("cep_cadastrado"))->IsNull())
      texto = QStringLiteral("O CEP %1 da empresa %2 não está cadastrado! %3 Por favor, cadastre o CEP e "
                             "verifique!")
                  .arg(cep, empresa, kMunicipio);
    else
      texto = QStringLiteral("O CEP %1 da empresa %2 não tem cidade cadastrada! %3 Por favor, verifique o "
                             "cadastro do CEP!")
                  .arg(cep, empresa, kMunicipio);
  }
  q.Close();
  MessageDlg(texto, mtError, mbOK);
  Abort();
}

// What registers 0000 and 0005 require of the company: the column of Q_VerificaEmpresa0000, what the
// company's record lacks and what the file needs it for.
struct CampoObrigatorio {
  const char* Coluna;
  const char* Falta;
  const char* Exige;
  const char* Registro;
};

void recusaEmpresa(const QString& empresa, const CampoObrigatorio& c) {
  MessageDlg(QStringLiteral("A empresa %1 não tem %2 no seu cadastro! O arquivo EFD exige %3 do estabelecimento "
                            "(registro %4). Por favor, verifique!")
                 .arg(empresa, QString::fromUtf8(c.Falta), QString::fromUtf8(c.Exige), QLatin1String(c.Registro)),
             mtError, mbOK);
  Abort();
}

EfdLayout monta() {
  EfdLayout l;
  l.Code = QStringLiteral("018");
  l.SqlFolders = {PastaSql018};
  // Every key the run fills, 92 included, so that no run reads the rows of an earlier one.
  l.StartKeys = {2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 77, 92};
  l.InconsistencyQuery = QStringLiteral("Q_Inscricao");
  l.Start.push_back(layout018::VerificaConfiguracaoExercicio());
  l.Start.push_back(layout018::VerificaCadastroEmpresa());

  // Block 0.
  EfdBlock b0{QStringLiteral("0"), {}};
  b0.Steps.push_back(Family(layout018::Registro0000()));
  b0.Steps.push_back(Family(registro(QStringLiteral("0001"), EfdLines::FirstRow)));
  {
    EfdRegister r = registro(QStringLiteral("0002"), EfdLines::FirstRow);
    r.StoreWhenEmpty = false;
    b0.Steps.push_back(Family(r));
  }
  b0.Steps.push_back(Family(registro(QStringLiteral("0005"), EfdLines::FirstRow)));
  for (EfdStep& s : layout018::TabelaTrabalho0015()) b0.Steps.push_back(std::move(s));
  b0.Steps.push_back(Family(registro(QStringLiteral("0015"))));
  b0.Steps.push_back(Family(registro(QStringLiteral("0100"), EfdLines::FirstRow)));
  b0.Steps.push_back(Action(QStringLiteral("Q_DeleteTable0150"),
                            [](EfdRun& run) { run.Exec(QStringLiteral("Q_DeleteTable0150")); }));
  b0.Steps.push_back(ClearKeys({3}));
  b0.Steps.push_back(Closer(QStringLiteral("0990")));
  l.Blocks.push_back(std::move(b0));

  // Block B: always without data.
  l.Blocks.push_back({QStringLiteral("B"),
                      {Opener(registro(QStringLiteral("B001"), EfdLines::FirstRow)),
                       Closer(QStringLiteral("B990"))}});

  // Block C: movement from its five families.
  l.Blocks.push_back({QStringLiteral("C"),
                      {Opener(abertura(QStringLiteral("C001"), {QStringLiteral("C100"), QStringLiteral("C400"),
                                                                 QStringLiteral("C500"), QStringLiteral("C800"),
                                                                 QStringLiteral("C860")})),
                       Closer(QStringLiteral("C990"))}});

  // Block D.
  l.Blocks.push_back(
      {QStringLiteral("D"),
       {Opener(abertura(QStringLiteral("D001"), {QStringLiteral("D100"), QStringLiteral("D500")})),
        Closer(QStringLiteral("D990"))}});

  // Block E: the apuração is always declared.
  l.Blocks.push_back({QStringLiteral("E"),
                      {Opener(registro(QStringLiteral("E001"), EfdLines::FirstRow)),
                       Closer(QStringLiteral("E990"))}});

  // Block G: movement when the CIAP query has a row.
  l.Blocks.push_back({QStringLiteral("G"),
                      {Opener(abertura(QStringLiteral("G001"), {QStringLiteral("G110")})),
                       Closer(QStringLiteral("G990"))}});

  // Block H: movement when the inventory has a value.
  l.Blocks.push_back(
      {QStringLiteral("H"),
       {Opener(abertura(QStringLiteral("H001"),
                        [](EfdRun& run) { return run.Number(QStringLiteral("inventario_total")) > 0; })),
        Closer(QStringLiteral("H990"))}});

  // Block K: only when the period asks for it and there is stock; closed from its own query.
  {
    EfdBlock k{QStringLiteral("K"), {}};
    k.Steps.push_back(Opener(abertura(QStringLiteral("K001"), [](EfdRun& run) {
      return VarToInt(run.Field(QStringLiteral("0000"), QStringLiteral("gera_bloco_k"))) == 1 &&
             run.HasRows(QStringLiteral("K200"));
    })));
    EfdRegister k990 = registro(QStringLiteral("K990"), EfdLines::FirstRow);
    k990.InBlock = false;
    k990.Bindings.push_back(BindFunction(QStringLiteral("qtd_lin_k"),
                                         [](EfdRun& run) { return Variant(run.BlockLines() + 1); }));
    k.Steps.push_back(Family(k990));
    l.Blocks.push_back(std::move(k));
  }

  // Block 1.
  l.Blocks.push_back({QStringLiteral("1"),
                      {Opener(abertura(QStringLiteral("1001"), {QStringLiteral("1010"), QStringLiteral("1100"),
                                                                 QStringLiteral("1700"), QStringLiteral("1400")})),
                       Closer(QStringLiteral("1990"))}});

  l.Blocks.push_back({QStringLiteral("9"), {Block9()}});
  return l;
}

} // namespace

namespace layout018 {

EfdStep VerificaConfiguracaoExercicio() {
  return Action(QStringLiteral("Configuração do Exercício"), [](EfdRun& run) {
    const bool existe = run.HasRows(QStringLiteral("0100"));
    // Register 0100 reads it again after 0005.
    run.Query(QStringLiteral("Q_Registro0100")).Close();
    if (!existe) {
      MessageDlg(msg::SemConfiguracao, mtError, mbOK);
      Abort();
    }
  });
}

EfdStep VerificaCadastroEmpresa() {
  return Action(QStringLiteral("Cadastro da Empresa"), [](EfdRun& run) {
    static const CampoObrigatorio kNome{"nome", "a Razão Social informada", "o nome empresarial", "0000"};
    static const CampoObrigatorio kCnpj{"cnpj_cpf", "o CNPJ informado", "o CNPJ", "0000"};
    static const CampoObrigatorio kCpf{"cnpj_cpf", "o CPF informado", "o CPF", "0000"};
    static const CampoObrigatorio kDemais[] = {
        {"uf", "a UF informada", "a UF", "0000"},
        {"ie", "a Inscrição Estadual informada", "a inscrição estadual", "0000"},
        {"fantasia", "o Nome Fantasia informado", "o nome de fantasia", "0005"},
        {"END", "o Endereço informado", "o endereço", "0005"},
        {"bairro", "o Bairro informado", "o bairro", "0005"},
    };
    TQuery& q = run.OpenQuery(QStringLiteral("Q_VerificaEmpresa0000"));
    // A period without a row is register 0000's to report.
    if (q.Eof()) {
      q.Close();
      return;
    }
    auto vazio = [&q](const char* coluna) {
      return q.FieldByName(QLatin1String(coluna))->AsString().trimmed().isEmpty();
    };
    const QString empresa = q.FieldByName(QStringLiteral("codigo_empresa"))->AsString();
    const QString tipo = q.FieldByName(QStringLiteral("tipo_pessoa"))->AsString();
    const CampoObrigatorio* falta = nullptr;
    // A legal person ('J') is written with its CNPJ, a natural person ('F') with its CPF.
    if (vazio(kNome.Coluna)) falta = &kNome;
    else if (vazio(kCnpj.Coluna)) falta = tipo == u"F" ? &kCpf : &kCnpj;
    for (const CampoObrigatorio& c : kDemais)
      if (!falta && vazio(c.Coluna)) falta = &c;
    q.Close();
    if (falta) recusaEmpresa(empresa, *falta);
  });
}

EfdRegister Registro0000() {
  EfdRegister r = registro(QStringLiteral("0000"), EfdLines::FirstRow);
  r.KeepOpen = true;
  r.Rows = EfdRows::Hold;
  r.WhenEmpty = semRegistro0000;
  return r;
}

std::vector<EfdStep> TabelaTrabalho0015() {
  std::vector<EfdStep> passos;
  passos.push_back(Action(QStringLiteral("Q_DeleteTable0015"),
                          [](EfdRun& run) { run.Exec(QStringLiteral("Q_DeleteTable0015")); }));
  EfdRegister fonte;
  fonte.Code = QStringLiteral("0015:inscricoes");
  fonte.Query = QStringLiteral("Q_inscricao_estadual_0015");
  fonte.StoreCount = false;
  fonte.AfterRow = [](EfdRun& run) {
    const Variant uf = run.Row(QStringLiteral("uf"));
    const QString inscricao = run.DecideInscricao(
        VarToStr(run.Row(QStringLiteral("tipo_dest"))), VarToStr(run.Row(QStringLiteral("origem"))),
        VarToStr(uf), VarToStr(run.Row(QStringLiteral("inscricao_estadual"))),
        run.Row(QStringLiteral("id_entidade_dest")));
    run.Exec(QStringLiteral("Q_Incluir_inscricao_estadual_0015"),
             {BindConstant(QStringLiteral("uf_dest"), VarToStr(uf)),
              BindConstant(QStringLiteral("inscricao_estadual_dest"), inscricao)});
  };
  passos.push_back(PrePass(std::move(fonte)));
  return passos;
}

} // namespace layout018

const std::vector<EfdCampos>& CamposRegistros018() {
  static const std::vector<EfdCampos> campos = {
      {"0000", 15, 15}, {"0001", 2, 2},   {"0002", 2, 2},   {"0005", 10, 10}, {"0015", 3, 3},
      {"0100", 14, 14}, {"0150", 13, 13}, {"0190", 3, 3},   {"0200", 13, 13}, {"0205", 5, 5},
      {"0220", 4, 4},   {"0300", 7, 7},   {"0305", 4, 4},   {"0400", 3, 3},   {"0450", 3, 3},
      {"0460", 3, 3},   {"0500", 7, 7},   {"0600", 4, 4},
      {"B001", 2, 2},
      {"C001", 2, 2},   {"C100", 29, 29}, {"C101", 4, 4},   {"C110", 3, 3},   {"C113", 0, 10},
      {"C114", 6, 6},   {"C115", 10, 10}, {"C116", 6, 6},   {"C120", 6, 6},   {"C130", 8, 8},
      {"C140", 7, 7},   {"C141", 4, 4},   {"C160", 7, 7},   {"C170", 38, 38}, {"C172", 4, 4},
      {"C190", 12, 12}, {"C191", 4, 4},   {"C195", 0, 3},   {"C197", 8, 8},   {"C400", 5, 5},
      {"C405", 7, 7},   {"C410", 3, 3},   {"C420", 5, 5},   {"C460", 10, 10}, {"C470", 11, 11},
      {"C490", 8, 8},   {"C500", 40, 40}, {"C510", 21, 21}, {"C590", 11, 11}, {"C800", 17, 17},
      {"C850", 8, 8},   {"C855", 0, 3},   {"C860", 6, 6},   {"C890", 8, 8},   {"C895", 0, 3},
      {"D001", 2, 2},   {"D100", 25, 25}, {"D101", 4, 4},   {"D110", 5, 5},   {"D120", 5, 5},
      {"D130", 14, 14}, {"D160", 8, 8},   {"D162", 10, 10}, {"D190", 9, 9},   {"D195", 3, 3},
      {"D197", 8, 8},   {"D500", 24, 24}, {"D510", 20, 20}, {"D590", 11, 11},
      {"E001", 2, 2},   {"E100", 3, 3},   {"E110", 15, 15}, {"E111", 4, 4},   {"E112", 6, 6},
      {"E113", 10, 10}, {"E115", 4, 4},   {"E116", 10, 10}, {"E200", 4, 4},   {"E210", 15, 15},
      {"E220", 4, 4},   {"E250", 10, 10}, {"E300", 4, 4},   {"E310", 22, 22}, {"E311", 4, 4},
      {"E316", 10, 10}, {"E500", 4, 4},   {"E510", 6, 6},   {"E520", 8, 8},   {"E530", 7, 7},
      {"G001", 2, 2},   {"G110", 10, 10}, {"G125", 10, 10}, {"G130", 9, 9},   {"G140", 9, 9},
      {"H001", 2, 2},   {"H005", 4, 4},   {"H010", 11, 11},
      {"K001", 2, 2},   {"K010", 2, 2},   {"K100", 3, 3},   {"K200", 6, 6},   {"K220", 6, 6},
      {"K230", 6, 6},   {"K235", 5, 5},   {"K250", 4, 4},   {"K255", 5, 5},   {"K260", 7, 7},
      {"K265", 4, 4},   {"K290", 4, 4},   {"K291", 3, 3},   {"K292", 3, 3},   {"K300", 2, 2},
      {"K301", 3, 3},   {"K302", 3, 3},   {"K990", 2, 2},
      {"1001", 2, 2},   {"1010", 14, 14}, {"1100", 12, 12}, {"1105", 7, 7},   {"1110", 10, 10},
      {"1400", 4, 4},   {"1601", 6, 6},   {"1700", 8, 8},   {"1710", 3, 3},
      {"9001", 2, 2},   {"9900", 3, 3},
  };
  return campos;
}

int CamposRegistro018(const QString& code) {
  for (const EfdCampos& c : CamposRegistros018())
    if (code == QLatin1String(c.Code)) return c.Count;
  throw Exception(QStringLiteral("Registro %1 desconhecido no leiaute 018.").arg(code));
}

QString SqlLayout018(const QString& nome) {
  QFile f(PastaSql018 + u'/' + nome + QStringLiteral(".sql"));
  if (!f.open(QIODevice::ReadOnly))
    throw Exception(QStringLiteral("Consulta %1 não encontrada no leiaute 018 do arquivo EFD.").arg(nome));
  return QString::fromUtf8(f.readAll());
}

const EfdLayout& Layout018() {
  static const EfdLayout layout = monta();
  return layout;
}

} // namespace korva::efd
