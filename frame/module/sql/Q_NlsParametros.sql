CALL korva.set_nls_parameters()
