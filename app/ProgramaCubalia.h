#pragma once
// The module's process from start to end, as the host starts it.
#include <functional>
#include <memory>

class ServicioDialogos;
class TFormPrincipalCubalia;

struct OpcionesPrograma {
    // The dialog service; the real windows when empty.
    std::function<std::shared_ptr<ServicioDialogos>()> dialogos;
    // Called once the deferred start-up step and the direct jump are done.
    std::function<void(TFormPrincipalCubalia &)> trasArranque;
};

int ProgramaCubalia(int argc, char **argv, const OpcionesPrograma &opciones = {});
