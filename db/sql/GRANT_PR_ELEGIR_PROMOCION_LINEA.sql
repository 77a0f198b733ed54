/* Host users other than the database owner run it too. */
GRANT EXECUTE ON PROCEDURE PR_ELEGIR_PROMOCION_LINEA TO PUBLIC
