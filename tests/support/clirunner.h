/*
 * Starts vormatic-cli from VM_BIN_DIR with the given arguments, standard input and environment,
 * waits up to two minutes, and returns the exit code and both output streams as strings.
 */
#pragma once

// Runs build/bin/vormatic-cli in a child process for the CLI tests.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline CliResult runCli(const QStringList& args, const QByteArray& input = {},
                        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VM_BIN_DIR "/vormatic-cli"), args);
    p.waitForStarted();
    if (!input.isEmpty())
        p.write(input);
    // Sends end-of-input even when there is none, so a CLI reading standard input does not wait.
    p.closeWriteChannel();
    p.waitForFinished(120000);
    CliResult r;
    // A crash or kill gives exit code -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}
