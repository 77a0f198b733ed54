/* Host users other than the database owner run it too. */
GRANT EXECUTE ON PROCEDURE PR_ALCOHOLES_HKN_CLIENTES_I TO PUBLIC
