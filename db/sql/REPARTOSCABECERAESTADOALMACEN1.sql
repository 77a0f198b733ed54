/* The lot reservations are read from the pending loads of one store. */
CREATE INDEX REPARTOSCABECERAESTADOALMACEN1 ON REPARTOSCABECERA (ESTADO, IDALMACENORIGEN)
