// Runeglade's entry point: start-up and the main loop live in the shell.
#include "shell/application.h"

int main() { return runApplication(); }
