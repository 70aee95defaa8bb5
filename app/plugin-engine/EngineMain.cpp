// Velmoria_64.plugin: the plug-in engine the filter library starts.
#include "plugin/engine/EngineProgram.h"

int main(int argc, char** argv) { return slave_main(argc, argv); }
