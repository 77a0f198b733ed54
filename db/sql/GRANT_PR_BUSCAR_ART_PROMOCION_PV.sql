/* Host users other than the database owner run it too. */
GRANT EXECUTE ON PROCEDURE PR_BUSCAR_ART_PROMOCION_PV TO PUBLIC
