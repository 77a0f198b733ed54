/* Host users other than the database owner run it too. */
GRANT EXECUTE ON PROCEDURE PR_REGALOS_PROMOCION TO PUBLIC
