#pragma once
// What a test program knows of its surroundings: its own database, the socket of the private
// cluster and the folders of the tree.
#include <QString>

namespace korva::test {

// Database of this test program (empty when the program asked for none).
QString dbName();
// Socket folder of the private cluster.
QString pgHost();
// "SERVER NAME" value for the data layer: <socket folder>/<database>.
QString serverName();
// Superuser role of the private cluster.
QString superUser();
// Folder for files a test keeps (screenshots, produced files).
QString outputDir();
QString sourceDir();
// Folder of the built modules and libraries.
QString outDir();
// Runs a statement as the cluster's superuser on this program's database through psql; returns
// psql's output. Fails the test on error.
QString psql(const QString& sql);
// Runs scripts/pg.sh with `args` (clone NAME, drop NAME ...), the cluster's own binaries first on the
// path (psql itself rather than the distribution's wrapper script); its output goes to the test's
// unless `quiet`. True when it ended well.
bool pgScript(const QStringList& args, bool quiet = false);

} // namespace korva::test
