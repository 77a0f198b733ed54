/* Every host user may be refused by it, not only the owner. */
GRANT USAGE ON EXCEPTION EXC_PROMOCION_CANTIDAD_CERO TO PUBLIC
