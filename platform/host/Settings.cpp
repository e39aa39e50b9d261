#include "platform/host/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <memory>

namespace korva::host {

namespace {

// Environment first, then the settings file's key.
QString setting(const QSettings* file, const char* env, const char* key) {
  if (qEnvironmentVariableIsSet(env)) return qEnvironmentVariable(env);
  if (file) return file->value(QString::fromLatin1(key)).toString();
  return {};
}

}  // namespace

bool ReadOptions(const QStringList& args, THostSettings& s, QString& error) {
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    auto value = [&](QString& into) {
      if (i + 1 >= args.size()) {
        error = QStringLiteral("a opção %1 pede um valor").arg(a);
        return false;
      }
      into = args[++i];
      return true;
    };
    if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
      s.Help = true;
    } else if (a == QLatin1String("--module")) {
      if (!value(s.Module)) return false;
    } else if (a == QLatin1String("--open")) {
      if (!value(s.Window)) return false;
    } else if (a == QLatin1String("--modeless")) {
      s.Modal = false;
    } else if (a == QLatin1String("--batch")) {
      if (!value(s.Script)) return false;
    } else if (a == QLatin1String("--settings")) {
      if (!value(s.SettingsFile)) return false;
    } else {
      error = QStringLiteral("opção desconhecida: %1 (veja --help)").arg(a);
      return false;
    }
  }
  return true;
}

bool ReadSettings(THostSettings& s, QString& error) {
  if (s.SettingsFile.isEmpty()) s.SettingsFile = qEnvironmentVariable("KORVA_HOST_SETTINGS");
  std::unique_ptr<QSettings> file;
  if (!s.SettingsFile.isEmpty()) {
    if (!QFileInfo(s.SettingsFile).isReadable()) {
      error = QStringLiteral("arquivo de configurações ilegível: %1").arg(s.SettingsFile);
      return false;
    }
    file = std::make_unique<QSettings>(s.SettingsFile, QSettings::IniFormat);
  }
  if (s.Module.isEmpty()) s.Module = setting(file.get(), "KORVA_MODULE", "module");
  if (s.Window.isEmpty()) s.Window = QStringLiteral("icms");
  if (s.Module.isEmpty())
    s.Module = QDir(QCoreApplication::applicationDirPath())
                   .filePath(s.Window == QLatin1String("contabil") ? QStringLiteral("libModContabil.so")
                                                                    : QStringLiteral("libModFiscal.so"));
  if (s.Window != QLatin1String("icms") && s.Window != QLatin1String("piscofins") &&
      s.Window != QLatin1String("contabil")) {
    error = QStringLiteral("janela desconhecida: %1 (icms, piscofins ou contabil)").arg(s.Window);
    return false;
  }

  s.Server = setting(file.get(), "KORVA_DB_SERVER", "server");
  if (s.Server.isEmpty()) {
    const QString host = setting(file.get(), "KORVA_DB_HOST", "host");
    QString database = setting(file.get(), "KORVA_DB_NAME", "database");
    if (database.isEmpty()) database = QStringLiteral("korva_demo");
    if (host.isEmpty()) {
      error = QStringLiteral("servidor do banco não configurado: defina KORVA_DB_SERVER ou KORVA_DB_HOST");
      return false;
    }
    s.Server = host + u'/' + database;
  }
  if (!s.Server.contains(u'/') || s.Server.endsWith(u'/')) {
    error = QStringLiteral("servidor do banco inválido: %1 (esperado <servidor ou pasta do socket>[:porta]/<banco>)")
                .arg(s.Server);
    return false;
  }
  s.User = setting(file.get(), "KORVA_DB_USER", "user");
  if (s.User.isEmpty()) s.User = QStringLiteral("DEMO");
  s.Password = setting(file.get(), "KORVA_DB_PASSWORD", "password");
  s.Company = setting(file.get(), "KORVA_COMPANY", "company");
  if (s.Company.isEmpty()) s.Company = QStringLiteral("1");
  s.Language = setting(file.get(), "KORVA_LANGUAGE", "language");
  if (s.Language.isEmpty()) s.Language = QStringLiteral("1");
  return true;
}

QStringList ConnectionParams(const THostSettings& s) {
  QStringList p{QStringLiteral("SERVER NAME=") + s.Server, QStringLiteral("USER NAME=") + s.User};
  if (!s.Password.isEmpty()) p << QStringLiteral("PASSWORD=") + s.Password;
  return p;
}

QString HelpText() {
  return QStringLiteral(R"(Uso: korva-host [opções]

Programa anfitrião dos módulos: abre o banco, grava na tabela de sessão os parâmetros do módulo,
carrega o módulo, chama DBSync, a função da janela e LibExit.

Opções:
  --module CAMINHO     módulo a carregar (padrão: libModFiscal.so na pasta do programa, ou
                       libModContabil.so com --open contabil)
  --open icms|piscofins|contabil
                       janela aberta: Ex_F_ApuracaoIcmsIPI, Ex_F_ApuracaoPisCofins ou
                       Ex_F_ApuracaoContabil (padrão: icms)
  --modeless           no modo gráfico, abre a janela sem ser modal (o programa termina quando a
                       última janela fecha)
  --batch ROTEIRO      modo de lote: executa os passos do roteiro sem tela (plataforma offscreen),
                       responde às mensagens pelo roteiro e imprime cada mensagem mostrada
  --settings ARQUIVO   arquivo de configurações (formato INI, chaves abaixo)
  --help               este texto

Configurações (variável de ambiente, ou chave do arquivo; a variável vale sobre o arquivo):
  KORVA_DB_SERVER    server    "SERVER NAME" do banco: <servidor ou pasta do socket>[:porta]/<banco>
  KORVA_DB_HOST      host      servidor ou pasta do socket, quando KORVA_DB_SERVER falta
                               (o cluster privado: bash scripts/pg.sh socket)
  KORVA_DB_NAME      database  banco, com KORVA_DB_HOST (padrão: korva_demo)
  KORVA_DB_USER      user      usuário do banco (padrão: DEMO)
  KORVA_DB_PASSWORD  password  senha do usuário (nunca impressa)
  KORVA_COMPANY      company   empresa atual da sessão e "DEFAULT COMPANY" do módulo (padrão: 1)
  KORVA_LANGUAGE     language  idioma do módulo: 1 português, 2 espanhol, 3 inglês (padrão: 1)
  KORVA_MODULE       module    módulo a carregar
  KORVA_HOST_SETTINGS          arquivo de configurações, quando --settings falta
O módulo lê as suas próprias configurações (KORVA_ROLE_PASSWORD ...) do ambiente ou do arquivo
korva-modulo.ini na pasta do módulo.

Roteiro do modo de lote: um passo por linha; linhas vazias e os comentários são ignorados (um #
no início da linha ou depois de um espaço começa um comentário; dentro de uma palavra, como em
EFD#12.txt, é texto).
  open icms|piscofins|contabil [modal|modeless]  chama a função da janela (padrão: modal); os passos
                                 seguintes atuam na janela modal até ela fechar
  expect-window NOME             a janela visível com esse nome ou classe passa a ser a atual
  click NOME                     clica o botão, botão rápido ou item de menu NOME da janela atual
  set NOME TEXTO                 digita TEXTO na caixa de texto NOME (no lugar do texto atual)
  key NOME TECLA                 tecla (Enter, Esc, Tab, F3, Ctrl+S ...) no controle NOME
  answer BOTÃO                   resposta da próxima pergunta: Yes, No, OK, Cancel, Abort, Retry ...
  answer-file CAMINHO            resposta do próximo diálogo de arquivo
  cancel-file                    o próximo diálogo de arquivo é cancelado
  expect-message TEXTO           a última mensagem mostrada tem esse texto
  list [GRADE]                   imprime as linhas da grade (padrão: a primeira da janela atual)
  insert-row GRADE               inclui uma linha na grade (a tecla Insert), que passa a ser a atual
  set-cell GRADE CAMPO [TEXTO]   digita TEXTO na célula do campo (ou título) CAMPO da linha atual
                                 (sem TEXTO, limpa a célula); imprime o que a célula mostra
  post-row GRADE                 grava a linha atual da grade (como ao sair dela)
                                 (os três trazem à frente as páginas da grade)
  print-text NOME                imprime o texto do controle NOME
  print-clipboard                imprime o texto da área de transferência
  close                          fecha a janela atual (a caixa de fechar)
  print-summary                  imprime o resumo: passos, mensagens, erros e janelas abertas
Uma pergunta sem resposta no roteiro, uma janela ou controle que não existe, uma verificação que
falha ou uma falha que uma janela mostra é um erro do passo que a mostrou: o roteiro para, as
janelas modais fecham e o programa termina com código 1. Falhas são a janela de erro do módulo, uma
mensagem de erro ou de aviso e os textos de falha que o módulo mostra como informação
("Erro no  Processo !", "Erro ao tentar gerar o arquivo!" ...); uma delas só é esperada quando o
próximo expect-message do roteiro, antes de outra ação, tem o seu texto.

Saída: 0 tudo certo; 1 erro no roteiro; 2 configuração, módulo ou banco inutilizáveis.
)");
}

}  // namespace korva::host
