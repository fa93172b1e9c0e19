"""Table -> check -> emit -> verify, shared by the code generators under tools/.

Modules: `table` (line reading), `metamodel` (meta-model tables), `checker`, `cpp` (C++ text
in the house style), `hand_written` (side files of hand-written members), `metaclass_emitter`
(C++ of generated meta classes), `files` (write and compare), `driver` (the command line).
See README.md for writing a new driver. Standard library only.
"""
