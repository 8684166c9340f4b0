// A routine of a higher floor that takes one of a lower floor, as it may.
int RoutineInBasso(int);
int RoutineInAlto(int x) { return x * 2; }
int ChiamaInBasso(int x) { return RoutineInBasso(x); }
int ValoreInAlto = 7;
