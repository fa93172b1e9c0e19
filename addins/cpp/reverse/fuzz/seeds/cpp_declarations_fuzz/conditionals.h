/*
 * Mixes conditional branches, a define and a commented hash as input.
 */
#include <a>
#if A
int a;
#elif B
int b;
#else
int c;
#endif
#define X 1
/* # x */
