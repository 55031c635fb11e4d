// The control library's module. Its classes and exports come with the
// grading-plot control.
