#pragma once
// Every area of the module registers its windows here, so that the tiles and
// the host's direct jump can open them (see core/RegistroVentanas.h).
void RegistrarVentanasDelModulo();
