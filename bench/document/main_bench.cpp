// Entry of the document benchmarks; the cases live in the other files here.
// The peer comparisons start outside programs through QProcess, whose child
// bookkeeping belongs to an application object: without one it is torn
// down after Qt's own statics at exit and crashes there.
#include <QCoreApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
