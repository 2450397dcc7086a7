// Keeps a library valid while its rooms are still empty.
