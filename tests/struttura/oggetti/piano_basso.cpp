// A routine of a lower floor that takes one of a higher floor: the layer
// check must name this file, the other and the routine.
int RoutineInAlto(int);
int RoutineInBasso(int x) { return RoutineInAlto(x) + 1; }
