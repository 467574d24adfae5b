// Velmora: the entry routine.

#include "program.h"

int main(int argc, char** argv) {
  return velmora::runProgram(argc, argv);
}
